/*
 * Tests the layout engine by building TableReports of the bands.json and elements.json templates
 * and reading the page items they produce. The band tests check where each band lands, page
 * breaks, an empty table and the rows a sub-detail band shows. The element tests check the order
 * of fills, shapes and texts, auto-sized labels, control characters and line wrapping. Expected
 * text widths are measured with a TextMetrics on documentFont rather than written as numbers.
 */
#include "Fixtures.h"
#include "PageQueries.h"
#include "TableSource.h"

#include "report/TextMetrics.h"
#include "documents/DocumentFaces.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Where a band was placed: its page and its top edge on that page.
struct PlacedBand {
    // One-based, as placedBands counts pages.
    int page;
    QString name;
    double top;

    // The defaulted comparison lets EXPECT_EQ compare whole vectors of placements field by field.
    bool operator==(const PlacedBand &) const = default;
};

// Googletest finds this through argument-dependent lookup, so a failed comparison prints entries
// such as {page 2, Footer1, top 297}.
void PrintTo(const PlacedBand &band, std::ostream *out)
{
    *out << "{page " << band.page << ", " << band.name.toStdString() << ", top " << band.top << "}";
}

// A band shows as a FillItem whose element name is one of the template's band names. Element fills
// carry element names and are skipped. The result follows page order, with pages numbered from 1.
std::vector<PlacedBand> placedBands(const TableReport &report, const PageLayout &layout)
{
    QStringList bandNames;
    for (const Band &band : report.reportTemplate.bands)
        bandNames.append(band.name);
    std::vector<PlacedBand> placed;
    for (std::size_t page = 0; page < layout.pages.size(); ++page) {
        for (const PageItem &item : layout.pages[page].items) {
            const auto *fill = std::get_if<FillItem>(&item);
            if (fill && bandNames.contains(fill->elementName))
                placed.push_back({int(page) + 1, fill->elementName, fill->rect.top()});
        }
    }
    return placed;
}

// Gives "row 1" up to "row <count>"; a count of 0 gives none.
std::vector<QString> rows(int count)
{
    std::vector<QString> names;
    for (int row = 1; row <= count; ++row)
        names.push_back(QStringLiteral("row %1").arg(row));
    return names;
}

// Rows of the table "names": a name and an amount.
std::vector<QStringList> nameTable(const std::vector<QString> &names)
{
    std::vector<QStringList> rows;
    for (const QString &name : names)
        rows.push_back({name, QStringLiteral("1.00")});
    return rows;
}

// Expected Rows1 placements on one page, each 197 below the last; rowBands(2, 100, 11, 12) gives
// tops 100 and 297 on page 2.
std::vector<PlacedBand> rowBands(int page, double firstTop, int from, int to)
{
    std::vector<PlacedBand> placed;
    for (int row = from; row <= to; ++row)
        placed.push_back({page, "Rows1", firstTop + 197 * (row - from)});
    return placed;
}

std::vector<PlacedBand> concat(std::initializer_list<std::vector<PlacedBand>> parts)
{
    std::vector<PlacedBand> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

// The sheet's usable height is 2770 (margins 100): title 500 and header 300 leave
// room for exactly ten rows of 197, so the tenth row just fits and the footer
// band does not.
struct StackingCase {
    int rowCount;
    std::vector<PlacedBand> expected;
};

class BandStacking : public testing::TestWithParam<StackingCase> {};

// Besides the placements, each page must begin with a white band fill that spans the page between
// the side margins: left 50 and width 2000 on paper 2100 wide.
TEST_P(BandStacking, PlacesBandsDownwardAndBreaksPagesWithoutRepeats)
{
    TableReport report(fixturePath("bands.json"));
    report.source.tables["names"] = nameTable(rows(GetParam().rowCount));

    const PageLayout layout = report.build();

    EXPECT_EQ(placedBands(report, layout), GetParam().expected);
    EXPECT_EQ(layout.paperSize, QSizeF(2100, 2970));
    for (const Page &page : layout.pages) {
        const auto &bandFill = std::get<FillItem>(page.items.front());
        EXPECT_EQ(bandFill.rect.left(), 50);
        EXPECT_EQ(bandFill.rect.width(), 2000);
        EXPECT_EQ(bandFill.color, QColor(Qt::white));
    }
}

// Traced from the heights: the title runs from 100 to 600, the header to 900, and each row is 197.
// The footer is 400 high, since Rows2 starts 400 below it. Ten rows end at 900 + 10 × 197 = 2870,
// the bottom of page 1, so the footer moves to page 2. Page 2 then holds fourteen rows, ending at
// 100 + 14 × 197 = 2858, since a fifteenth would end at 3055. So row 25 opens page 3 and the
// footer follows it at 297.
INSTANTIATE_TEST_SUITE_P(
    Rows, BandStacking,
    testing::Values(
        // The title band prints first although the template stores it last.
        StackingCase{1, {{1, "TitleBand1", 100}, {1, "Header1", 600}, {1, "Rows1", 900},
                         {1, "Footer1", 1097}, {1, "Rows2", 1497}}},
        StackingCase{10, concat({{{1, "TitleBand1", 100}, {1, "Header1", 600}},
                                 rowBands(1, 900, 1, 10),
                                 {{2, "Footer1", 100}, {2, "Rows2", 500}}})},
        StackingCase{11, concat({{{1, "TitleBand1", 100}, {1, "Header1", 600}},
                                 rowBands(1, 900, 1, 10), rowBands(2, 100, 11, 11),
                                 {{2, "Footer1", 297}, {2, "Rows2", 697}}})},
        StackingCase{25, concat({{{1, "TitleBand1", 100}, {1, "Header1", 600}},
                                 rowBands(1, 900, 1, 10), rowBands(2, 100, 11, 24),
                                 rowBands(3, 100, 25, 25),
                                 {{3, "Footer1", 297}, {3, "Rows2", 697}}})}));

// With no rows, one Rows1 band still prints, at the same places as for one row. NameText leaves
// only its background, NoteText prints no text and the footer label prints once.
TEST(BandStacking, AnEmptyTablePrintsOneEmptyRow)
{
    TableReport report(fixturePath("bands.json"));
    report.source.tables["names"] = {};
    const PageLayout layout = report.build();
    const std::vector<PlacedBand> expected = {{1, "TitleBand1", 100}, {1, "Header1", 600},
                                              {1, "Rows1", 900}, {1, "Footer1", 1097},
                                              {1, "Rows2", 1497}};
    EXPECT_EQ(placedBands(report, layout), expected);
    EXPECT_EQ(itemsOf(layout, "NameText").size(), 1u) << "its background only";
    EXPECT_TRUE(textsOf(layout, "NoteText").empty());
    EXPECT_EQ(textsOf(layout, "FooterLabel").size(), 1u);
}

TEST(BandStacking, RowBandsShowTheirRowsInOrderAndCellsAreNotClipped)
{
    TableReport report(fixturePath("bands.json"));
    report.source.tables["names"] = nameTable({"甲", "乙", "丙"});

    const PageLayout layout = report.build();

    EXPECT_EQ(textsOf(layout, "NameText"), (std::vector<QString>{"甲", "乙", "丙"}));
    // Band left 50 plus the element's offset 10; the second row's top 900 + 197 plus offset 10.
    EXPECT_EQ(textItemsOf(layout, "NameText")[1]->rect, QRectF(50 + 10, 900 + 197 + 10, 380, 34.4));
    EXPECT_EQ(textItemsOf(layout, "AmountText")[0]->alignment, Alignment::Center);

    // A row's cell reaches above and below its band.
    std::vector<QRectF> cells;
    for (const PageItem &item : layout.pages[0].items) {
        if (const auto *shape = std::get_if<ShapeItem>(&item))
            cells.push_back(shape->rect);
    }
    // Three rows give three cell shapes on page 1.
    ASSERT_EQ(cells.size(), 3u);
    // The template's top -2.6 and height 202.2 are applied to row 1 at 900. The cell spans 897.4
    // to 1099.6, past both edges of the band at 900 to 1097.
    EXPECT_EQ(cells[0], QRectF(50, 900 - 2.6, 900, 202.2));
}

// Builds elements.json unchanged and keeps a TextMetrics on the document font for the expected
// text widths.
class ElementDrawing : public testing::Test {
protected:
    TableReport report{fixturePath("elements.json")};
    TextMetrics metrics{documentFont};
};

// Expects eight items in a fixed order: the band fill at the margins, the cell shape, then a fill
// and a text for the caption and again for the auto-sized label, then a lone fill each for Wrapped
// and Blank.
TEST_F(ElementDrawing, FillsBandThenDrawsElementsInTemplateOrder)
{
    const PageLayout layout = report.build();
    ASSERT_EQ(layout.pages.size(), 1u);
    const std::vector<PageItem> &items = layout.pages[0].items;
    const QColor shaded(195, 203, 225);
    const FontSpec reportFont = report.reportTemplate.font;
    const double autoWidth = metrics.width("温馨提示：", reportFont);
    // Guards the equalities below that use autoWidth, which would mean nothing if the measured
    // width were zero.
    ASSERT_GT(autoWidth, 10);

    ASSERT_EQ(items.size(), 8u);
    const auto &band = std::get<FillItem>(items[0]);
    EXPECT_EQ(band.rect, QRectF(50, 100, 2000, 1000));
    const auto &cell = std::get<ShapeItem>(items[1]);
    EXPECT_EQ(cell.rect, QRectF(70, 110, 300, 80));
    EXPECT_EQ(cell.fill, shaded);

    // A text element fills its own rectangle first, then draws from its top edge.
    const auto &captionFill = std::get<FillItem>(items[2]);
    EXPECT_EQ(captionFill.rect, QRectF(80, 120, 280, 42.3));
    EXPECT_EQ(captionFill.color, shaded);
    const auto &caption = std::get<TextItem>(items[3]);
    EXPECT_EQ(caption.rect, captionFill.rect);
    EXPECT_EQ(caption.text, "投资人名称：");
    EXPECT_EQ(caption.font, (FontSpec{QStringLiteral("宋体"), 11, true}));
    EXPECT_EQ(caption.color, QColor(255, 0, 0));
    EXPECT_EQ(caption.alignment, Alignment::Center);
    EXPECT_EQ(caption.textWidth, metrics.width("投资人名称：", caption.font)) << "centring goes by it";

    // An auto-sized label is as wide as its text and keeps its left edge.
    const auto &autoFill = std::get<FillItem>(items[4]);
    EXPECT_EQ(autoFill.rect, QRectF(90, 300, autoWidth, 34.4));
    const auto &autoText = std::get<TextItem>(items[5]);
    EXPECT_EQ(autoText.rect, autoFill.rect);
    EXPECT_EQ(autoText.text, "温馨提示：");
    EXPECT_EQ(autoText.textWidth, autoWidth);

    // Empty texts leave their background; zero-wide elements draw nothing at all.
    EXPECT_EQ(std::get<FillItem>(items[6]).elementName, "Wrapped");
    EXPECT_EQ(std::get<FillItem>(items[7]).elementName, "Blank");
}

// The caption is repeated eight times, far wider than the page. It must still be one text item
// holding the whole caption, and it must reach past the right margin at 2050 (50 + 2000).
TEST_F(ElementDrawing, AutoSizedLabelStaysOnOneLineHoweverLong)
{
    const QString longText = QString("汐岚明川基金管理有限公司").repeated(8);
    ReportTemplate changed = loadReportTemplate(fixturePath("elements.json"));
    elementOf<Label>(changed, "Auto").caption = longText;
    const auto texts = textItemsOf(TableReport(std::move(changed)).build(), "Auto");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, longText);
    EXPECT_GT(texts[0]->rect.right(), 2050) << "not cut at the margin either";
}

// Each control character is one blank, measured and broken at as a blank: a
// tab or a line separator would otherwise end the one line of a text item.
TEST_F(ElementDrawing, ControlCharactersAreBlanksInAutoSizedAndFixedTexts)
{
    // Each character is checked on its own, and SCOPED_TRACE adds its code to any failure. The set
    // spans C0 controls, DEL, the C1 next-line character and the two Unicode separators.
    for (const QChar control : {QChar(u'\t'), QChar(u'\x01'), QChar(u'\x1f'), QChar(u'\x7f'), QChar(u'\x85'),
                                QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)}) {
        SCOPED_TRACE(int(control.unicode()));
        ReportTemplate changed = loadReportTemplate(fixturePath("elements.json"));
        Label &autoSized = elementOf<Label>(changed, "Auto");
        autoSized.caption = QStringLiteral("望潮%1路18号").arg(control);
        Label &wrapped = elementOf<Label>(changed, "Wrapped");
        wrapped.caption = QStringLiteral("alpha%1beta gamma").arg(control);
        // Just wide enough for "alpha beta", so that line comes out only if the control character
        // is measured as one blank and the break falls after "beta".
        wrapped.width = metrics.width(QStringLiteral("alpha beta"), wrapped.font) + 0.5;
        const PageLayout layout = TableReport(std::move(changed)).build();

        const auto autoTexts = textItemsOf(layout, "Auto");
        ASSERT_EQ(autoTexts.size(), 1u);
        EXPECT_EQ(autoTexts[0]->text, QStringLiteral("望潮 路18号"));
        EXPECT_EQ(autoTexts[0]->textWidth, metrics.width(QStringLiteral("望潮 路18号"), autoTexts[0]->font));
        EXPECT_EQ(textsOf(layout, "Wrapped"), std::vector<QString>{QStringLiteral("alpha beta")});
    }
}

// One wrapping case: the caption, the text the width is set to fit, the element's height and the
// lines that must print, in order.
struct WrapCase {
    const char *text;
    const char *fittingText; // the element is just wide enough for this
    double height;
    std::vector<QString> lines;
};

// Reuses ElementDrawing's report and metrics and adds a WrapCase parameter.
class FixedSizeText : public ElementDrawing, public testing::WithParamInterface<WrapCase> {};

TEST_P(FixedSizeText, BreaksAtWordBreaksAndPrintsTheLinesThatFit)
{
    const WrapCase &wrap = GetParam();
    ReportTemplate changed = loadReportTemplate(fixturePath("elements.json"));
    Label &label = elementOf<Label>(changed, "Wrapped");
    label.caption = QString::fromUtf8(wrap.text);
    // Half a unit wider than the fitting text, so that text fits on one line and sets where the
    // first break falls.
    label.width = metrics.width(QString::fromUtf8(wrap.fittingText), label.font) + 0.5;
    label.height = wrap.height;
    EXPECT_EQ(textsOf(TableReport(std::move(changed)).build(), "Wrapped"), wrap.lines);
}

// Spaces are break points; Chinese text breaks between any two characters; a word with no space is
// cut at the width. Height 80 holds two lines of 34.4 (68.8) but not three (103.2), and lines that
// do not fit are dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, FixedSizeText,
    testing::Values(
        WrapCase{"alpha beta gamma delta", "alpha beta", 34.4, {"alpha beta"}},
        WrapCase{"alpha beta gamma delta epsilon", "alpha beta gamma", 80,
                 {"alpha beta gamma", "delta epsilon"}},
        WrapCase{"alpha beta gamma delta", "alpha beta gamma delta", 34.4,
                 {"alpha beta gamma delta"}},
        WrapCase{"汐岚明川基金管理有限公司", "汐岚明川基", 34.4, {"汐岚明川基"}},
        WrapCase{"abcdefghijkl", "abcd", 34.4, {"abcd"}},
        // Lower than one line: the first line still prints.
        WrapCase{"对账单 开户确认书", "对账单", 10, {"对账单"}}));
