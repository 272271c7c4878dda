#include "preview/PagePainter.h"
#include "report/TextMetrics.h"
#include "documents/DocumentFaces.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace report;
using namespace preview;

namespace {

QImage paintedAt(double dpi, const Page &page)
{
    const int pixels = int(std::ceil(600 * dpi / 254));
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi * 10000 / 254)));
    image.setDotsPerMeterY(int(std::lround(dpi * 10000 / 254)));
    image.fill(Qt::green);
    QPainter painter(&image);
    paintPage(painter, page, documentFont);
    return image;
}

// The bounding box of everything not white inside `area`.
QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

// Page coordinates are tenths of a millimetre on any device: the cell lands at
// the same place on the sheet whatever the resolution, outlined one pixel wide.
class PagePainting : public testing::TestWithParam<double> {};

TEST_P(PagePainting, PlacesFillsAndCellsByTheDeviceResolution)
{
    const double dpi = GetParam();
    const QColor shaded(195, 203, 225);
    Page page;
    page.items.push_back(FillItem{QRectF(0, 0, 600, 600), Qt::white, "Band"});
    page.items.push_back(ShapeItem{QRectF(100, 100, 300, 200), shaded, "Cell"});
    const QImage image = paintedAt(dpi, page);

    const auto px = [dpi](double tenths) { return int(std::lround(tenths * dpi / 254)); };
    const auto colourAt = [&](double x, double y) { return image.pixelColor(px(x), px(y)); };
    EXPECT_EQ(colourAt(50, 50), QColor(Qt::white)) << "the band's fill";
    EXPECT_EQ(colourAt(250, 200), shaded) << "inside the cell";
    EXPECT_EQ(colourAt(450, 200), QColor(Qt::white)) << "right of the cell";
    EXPECT_EQ(image.pixelColor(px(100), px(200)), QColor(Qt::black)) << "left outline";
    EXPECT_EQ(image.pixelColor(px(100) + 2, px(200)), shaded) << "outline one pixel wide";
    EXPECT_EQ(image.pixelColor(px(250), px(100)), QColor(Qt::black)) << "top outline";
    EXPECT_EQ(image.pixelColor(px(250), px(100) + 2), shaded);
}

// Positions in the test fall on whole pixels at these resolutions.
INSTANTIATE_TEST_SUITE_P(Resolutions, PagePainting, testing::Values(127.0, 254.0, 508.0));

TEST(PagePainting, DrawsTextFromTheTopEdgeLeftOrCentred)
{
    Page page;
    page.items.push_back(FillItem{QRectF(0, 0, 600, 600), Qt::white, "Band"});
    const FontSpec font{QStringLiteral("宋体"), 11, true};
    const double width = TextMetrics(documentFont).width("对账单", font);
    page.items.push_back(
        TextItem{QRectF(0, 100, 600, 42.3), "对账单", font, Qt::red, Alignment::Left, "L", width});
    page.items.push_back(
        TextItem{QRectF(0, 300, 600, 42.3), "对账单", font, Qt::red, Alignment::Center, "C", width});
    const QImage image = paintedAt(254, page); // one pixel per tenth of a millimetre

    const QRect left = inkBox(image, QRect(0, 50, 600, 150));
    const QRect centred = inkBox(image, QRect(0, 250, 600, 150));
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(centred.isEmpty());
    // Synthetic bold may reach a pixel beyond the glyphs' box.
    EXPECT_NEAR(left.top(), 100, 2);
    EXPECT_LT(left.bottom(), 100 + 42.3);
    EXPECT_LT(left.left(), 10);
    EXPECT_NEAR(centred.center().x(), 300, 5);
    EXPECT_NEAR(centred.top(), 300, 2);
    EXPECT_NEAR(centred.width(), left.width(), 2);
}

// A control character is painted as the blank the layout measured for it.
TEST(PagePainting, PaintsAControlCharacterAsABlank)
{
    const FontSpec font{QStringLiteral("宋体"), 11, false};
    const auto painted = [&font](const QString &text) {
        Page page;
        page.items.push_back(FillItem{QRectF(0, 0, 600, 600), Qt::white, "Band"});
        page.items.push_back(TextItem{QRectF(0, 100, 600, 42.3), text, font, Qt::black, Alignment::Left, "T",
                                      TextMetrics(documentFont).width(text, font)});
        return paintedAt(254, page);
    };
    const QImage blank = painted(QStringLiteral("望潮 路18号"));
    EXPECT_EQ(painted(QStringLiteral("望潮\t路18号")), blank);
    EXPECT_EQ(painted(QStringLiteral("望潮\u2028路18号")), blank);
}
