/*
 * Checks the geometry and styling of a one-page statement built from the same header, two holdings
 * rows and three transaction rows. Coordinates are in tenths of a millimetre on a 2100 × 2970
 * sheet. Band fills are matched in drawing order against expected tops and heights, element
 * rectangles are looked up through placed by name and occurrence, and cell colours are read from
 * fill or shape items on page 0. The font, colour and alignment check is left to
 * expectTextsAsTemplated.
 */
#include "StatementFixture.h"
#include "TemplateTexts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <tuple>
#include <utility>
#include <variant>

namespace {

// The colour that shaded cells are expected to have; other cells are expected to be white.
const QColor Shaded(195, 203, 225);

// One page: header, two holdings rows, three transaction rows.
QStringList typicalLines()
{
    return statementLines(QStringLiteral("20240101"), QStringLiteral("20240630"),
                          {typicalHeader(), holdingsRow(1), holdingsRow(2), transactionRow(1),
                           transactionRow(2), transactionRow(3)});
}

qr::PageLayout typicalStatement()
{
    return Statement(typicalLines()).build();
}

// Bands sit at the left margin, one below the other from the top margin; the
// sub-detail bands once per row.
TEST(StatementLayout, BandsStackDownFromTheTopMarginAcrossTheWholeWidth)
{
    const qr::PageLayout layout = typicalStatement();
    // Each top is the previous top plus its height. For example, 100 + 492.1 = 592.1 and 592.1 +
    // 598.0 = 1190.1, and the last band ends at 1735.3 + 711.7 = 2447.0. QRSubDetail1 appears
    // twice for the two holdings rows and QRSubDetail2 three times for the transaction rows.
    const std::tuple<const char *, double, double> bands[] = {
        {"QRBand6", 100.0, 492.1},      {"QRBand5", 592.1, 598.0},      {"QRSubDetail1", 1190.1, 55.6},
        {"QRSubDetail1", 1245.7, 55.6}, {"QRBand3", 1301.3, 58.2},      {"QRBand2", 1359.5, 153.5},
        {"QRSubDetail2", 1513.0, 74.1}, {"QRSubDetail2", 1587.1, 74.1}, {"QRSubDetail2", 1661.2, 74.1},
        {"QRBand4", 1735.3, 711.7},
    };
    QStringList bandNames;
    for (const auto &band : bands)
        bandNames.append(QString::fromUtf8(std::get<0>(band)));
    // Fills are gathered in page order, so repeated band names are told apart by their position
    // and the i-th fill must match the i-th table entry.
    std::vector<const qr::FillItem *> bandAreas;
    for (const qr::PageItem &item : layout.pages.at(0).items) {
        const auto *fill = std::get_if<qr::FillItem>(&item);
        if (fill && bandNames.contains(fill->elementName))
            bandAreas.push_back(fill);
    }
    // The assertion stops the test before indexing when the count of fills differs from the table.
    ASSERT_EQ(bandAreas.size(), std::size(bands));
    for (size_t i = 0; i < bandAreas.size(); ++i) {
        const auto &[name, top, height] = bands[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(bandAreas[i]->elementName, QString::fromUtf8(name));
        // A left edge of 50 and a width of 2000 mean each band spans the sheet's 2100 less a
        // margin of 50 on each side.
        EXPECT_NEAR(bandAreas[i]->rect.left(), 50, 0.5);
        EXPECT_NEAR(bandAreas[i]->rect.width(), 2000.0, 1.0);
        EXPECT_NEAR(bandAreas[i]->rect.top(), top, 1.0);
        EXPECT_NEAR(bandAreas[i]->rect.height(), height, 1.0);
    }
}

// Page coordinates: the margins plus the band's offset (above) plus the
// element's place in its band.
struct PlacedCase {
    const char *name;
    // Index into the result of placed, so 1 means the item drawn for the second row.
    int occurrence;
    double left, top;
    // When no width is given, the width is not checked.
    std::optional<double> width; // none for auto-sized labels
    double height;
};

TEST(StatementLayout, ElementsOfEveryBandSitAtTheirPlaceOnThePage)
{
    const qr::PageLayout layout = typicalStatement();
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_NEAR(layout.paperSize.width(), 2100, 0.5);
    EXPECT_NEAR(layout.paperSize.height(), 2970, 0.5);

    // The cases follow from the band tops. QRShape53 at 1187.5 lies 2.6 above the first
    // QRSubDetail1 top of 1190.1. The third QRDBText11 at 1682.4 is 21.2 below the third
    // QRSubDetail2 top of 1661.2. QRShape1 starts exactly at the QRBand4 top of 1735.3.
    const PlacedCase cases[] = {
        // QRBand6: the address block, 23.0 mm from the left edge of the sheet.
        {"qrlblZipCode", 0, 229.9, 298.4, std::nullopt, 42.3},
        {"qrlblAddress", 0, 229.9, 388.4, std::nullopt, 42.3},
        {"qrlblCustName", 0, 229.9, 481.0, std::nullopt, 42.3},
        // QRBand5: title, grid (with the wider overlap of QRShape2 and QRShape29), headings.
        {"lblTitle", 0, 68.5, 623.9, 1960.6, 79.4},
        {"QRShape3", 0, 60.6, 713.8, 328.1, 74.1},
        {"QRLabel14", 0, 396.6, 729.7, 1632.5, 42.3},
        {"QRShape2", 0, 931.1, 856.7, 269.9, 74.1},
        {"QRShape29", 0, 1195.6, 856.7, 844.0, 74.1},
        {"QRLabel21", 0, 1208.9, 872.6, 825.5, 42.3},
        {"QRLabel17", 0, 396.6, 944.0, 1637.8, 42.3},
        {"lblBalance", 0, 65.9, 1052.5, 1965.9, 42.3},
        {"QRShape52", 0, 1777.7, 1118.6, 261.9, 71.4},
        {"QRLabel38", 0, 962.8, 1139.8, 277.8, 34.4},
        // QRSubDetail1: cells reach 2.6 above their band.
        {"QRShape53", 0, 60.6, 1187.5, 177.3, 60.9},
        {"QRDBText5", 1, 962.8, 1258.9, 277.8, 34.4},
        // QRBand3
        {"QRShape27", 0, 60.6, 1301.3, 1979.1, 2.6},
        // QRBand2: the two-line heading over "(元)".
        {"QRLabel4", 0, 65.9, 1370.1, 1965.9, 42.3},
        {"QRShape7", 0, 931.1, 1423.0, 174.6, 90.0},
        {"QRLabel13", 0, 941.6, 1436.2, 153.5, 34.4},
        {"QRLabel1", 0, 941.6, 1473.3, 153.5, 34.4},
        // QRSubDetail2
        {"QRShape28", 2, 1849.2, 1658.6, 190.5, 79.4},
        {"QRDBText11", 2, 68.5, 1682.4, 164.0, 34.4},
        {"QRDBText19", 0, 1859.8, 1534.2, 169.3, 34.4},
        // QRBand4: rule and notices.
        {"QRShape1", 0, 60.6, 1735.3, 1979.1, 2.6},
        {"QRLabel29", 0, 73.8, 1830.5, std::nullopt, 39.7},
        {"QRLabel35", 0, 121.4, 1981.4, std::nullopt, 34.4},
        {"QRLabel45", 0, 73.8, 2370.3, std::nullopt, 34.4},
    };
    for (const PlacedCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Placed> items = placed(layout, QString::fromUtf8(c.name));
        // The assertion makes sure the requested occurrence exists before it is indexed.
        ASSERT_GT(int(items.size()), c.occurrence);
        const QRectF rect = items[c.occurrence].rect;
        EXPECT_NEAR(rect.left(), c.left, 1.0);
        EXPECT_NEAR(rect.top(), c.top, 1.0);
        if (c.width) {
            EXPECT_NEAR(rect.width(), *c.width, 1.0);
        }
        EXPECT_NEAR(rect.height(), c.height, 1.0);
    }
}

std::optional<QColor> fillOf(const qr::PageLayout &layout, const QString &name)
{
    // Only page 0 is searched, and the first item with the given name wins, whether it is a fill
    // or a shape. The function returns nullopt when no such item exists.
    for (const qr::PageItem &item : layout.pages.at(0).items) {
        if (const auto *fill = std::get_if<qr::FillItem>(&item); fill && fill->elementName == name)
            return fill->color;
        if (const auto *shape = std::get_if<qr::ShapeItem>(&item); shape && shape->elementName == name)
            return shape->fill;
    }
    return std::nullopt;
}

TEST(StatementLayout, CellsAreShadedOrWhite)
{
    const qr::PageLayout layout = typicalStatement();
    const std::pair<const char *, QColor> cells[] = {
        {"QRShape3", Shaded}, {"QRShape15", Qt::white}, {"QRShape2", Shaded}, {"QRShape29", Qt::white},
        {"QRShape44", Shaded}, {"QRShape53", Qt::white}, {"QRShape27", Qt::white},
        {"QRShape8", Shaded}, {"QRShape19", Qt::white}, {"QRShape1", Qt::white},
    };
    for (const auto &[name, colour] : cells) {
        SCOPED_TRACE(name);
        // When the cell is not drawn, fillOf gives nullopt and the comparison with the expected
        // colour fails.
        EXPECT_EQ(fillOf(layout, QString::fromUtf8(name)), colour);
    }
}

TEST(StatementLayout, TextsCarryTheirTemplateFontColourAndAlignment)
{
    Statement statement(typicalLines());
    expectTextsAsTemplated(statement.report(), statement.build());
}

} // namespace
