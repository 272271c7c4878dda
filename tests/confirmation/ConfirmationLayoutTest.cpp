/*
 * Checks the confirmation document's page layout against fixed coordinates: where elements are
 * drawn, how they are filled and shaded, which header fields reach which labels, how row bands
 * paginate, and how long cells split over two lines. Each test builds the report through
 * ConfirmationRun from record lines. The helpers from ConfirmationRun split the built pages into
 * band prints and look up items by element name.
 */
#include "ConfirmationRun.h"
#include "PageDescription.h"
#include "TemplateTexts.h"

#include "platform/Exception.h"
#include "reports/ServiceContact.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Page coordinates, in tenths of a millimetre from the sheet's top-left corner.
constexpr double LeftMargin = 50;
// 100 tenths, that is 10 mm, from the top edge. Later pages also start their bands here.
constexpr double TopMargin = 100;
// 100 + 492.1 = 592.1.
constexpr double HeaderBandTop = TopMargin + 492.1;
// 592.1 + 833.4 = 1425.5, the top of the first row band on page 1.
constexpr double FirstRowTop = HeaderBandTop + 833.4;
// Each row band advances the next band by this height; for example, the second row starts at
// 1425.5 + 76.7 = 1502.2.
constexpr double RowHeight = 76.7;
constexpr double Tolerance = 1.0; // 0.1 mm

// The expected fill of caption and heading cells; the other cells checked are white.
const QColor Shaded(195, 203, 225);

// Rows whose confirmation date column numbers them from 1.
QStringList numberedRows(int count)
{
    // Field 7 carries "R1", "R2" and so on, so each printed row can be matched to its position in
    // the file. Field 10 gives every row a short business type.
    QStringList rows;
    for (int n = 1; n <= count; ++n)
        rows << rowRecord({{7, QStringLiteral("R%1").arg(n)}, {10, QStringLiteral("认购")}});
    return rows;
}

TEST(ConfirmationLayout, PlacesElementsAsDrawnOnTheForm)
{
    ConfirmationRun run(typicalRecordLines());
    const qr::PageLayout layout = run.report.build();
    // Two rows fit on one page.
    ASSERT_EQ(layout.pages.size(), 1u);
    const auto &items = layout.pages[0].items;
    // Two rows: 1425.5 + 2 × 76.7 = 1578.9.
    const double footerTop = FirstRowTop + 2 * RowHeight;

    struct Expected {
        const char *element;
        double left, top, width, height; // width 0: auto-sized, not checked
    };
    const Expected table[] = {
        // Address block: 23.0 mm from the left edge, in the envelope window.
        {"qrlblZipCode", 230, 298, 0, 42.3},
        {"qrlblAddress", 230, 388, 0, 42.3},
        {"qrlblCustName", 230, 481, 0, 42.3},
        {"lblTitle", LeftMargin + 18.5, HeaderBandTop + 31.8, 1960.6, 79.4},
        {"QRShape4", LeftMargin + 10.6, HeaderBandTop + 193.1, 285.8, 74.1},
        {"QRLabel3", LeftMargin + 18.5, HeaderBandTop + 209.0, 264.6, 42.3},
        {"QRLabel15", LeftMargin + 304.3, HeaderBandTop + 211.7, 687.9, 42.3},
        {"QRShape15", LeftMargin + 293.7, HeaderBandTop + 121.7, 1696.0, 74.1},
        {"QRLabel17", LeftMargin + 304.3, HeaderBandTop + 351.9, 1672.2, 42.3},
        {"QRLabel9", LeftMargin + 1010.7, HeaderBandTop + 209.0, 301.6, 42.3},
        {"QRLabel27", LeftMargin + 1336.1, HeaderBandTop + 568.9, 640.3, 42.3},
        {"lblBalance", LeftMargin + 15.9, HeaderBandTop + 695.9, 1965.9, 42.3},
        {"QRShape50", LeftMargin + 1632.5, HeaderBandTop + 762.0, 164.0, 71.4},
        {"QRLabel36", LeftMargin + 1643.1, HeaderBandTop + 783.2, 142.9, 34.4},
        {"QRShape53", LeftMargin + 7.9, FirstRowTop - 2.6, 177.3, 82.0},
        {"QRDBText5", LeftMargin + 809.6, FirstRowTop + 23.8, 232.8, 34.4},
        {"QRShape27", LeftMargin + 7.9, footerTop, 1979.1, 2.6},
        {"QRLabel29", LeftMargin + 23.8, footerTop + 95.2, 0, 39.7},
        {"QRLabel35", LeftMargin + 71.4, footerTop + 246.1, 0, 34.4},
        {"QRLabel45", LeftMargin + 23.8, footerTop + 635.0, 0, 34.4},
    };
    for (const Expected &e : table) {
        SCOPED_TRACE(e.element);
        // drawnRect skips band fills, so a name always resolves to the element itself.
        const std::optional<QRectF> rect = drawnRect(items, QString::fromLatin1(e.element));
        ASSERT_TRUE(rect);
        EXPECT_NEAR(rect->left(), e.left, Tolerance);
        EXPECT_NEAR(rect->top(), e.top, Tolerance);
        EXPECT_NEAR(rect->height(), e.height, Tolerance);
        if (e.width > 0) {
            EXPECT_NEAR(rect->width(), e.width, Tolerance);
        }
    }
}

TEST(ConfirmationLayout, PrintsEveryTextAsTheTemplateStylesIt)
{
    ConfirmationRun run(typicalRecordLines());
    expectTextsAsTemplated(run.report, run.report.build());
}

TEST(ConfirmationLayout, TheNoticeCarriesTheServiceContact)
{
    ConfirmationRun run(typicalRecordLines());
    const QString notice = printedText(run.report.build().pages.at(0).items, QStringLiteral("QRLabel35"));
    // Both the hotline and the e-mail address of the default ServiceContact appear in the notice
    // text.
    EXPECT_TRUE(notice.contains(ServiceContact().ServiceHotline)) << notice.toStdString();
    EXPECT_TRUE(notice.contains(ServiceContact().ServiceEmail)) << notice.toStdString();
}

TEST(ConfirmationLayout, ShadesTheCaptionAndHeadingCellsOnly)
{
    ConfirmationRun run(typicalRecordLines());
    const qr::PageLayout layout = run.report.build();
    const auto &items = layout.pages.at(0).items;
    const std::pair<const char *, QColor> table[] = {
        {"QRShape3", Shaded},  {"QRShape14", Shaded}, {"QRShape44", Shaded},
        {"QRShape1", Shaded},  {"QRShape15", Qt::white}, {"QRShape26", Qt::white},
        {"QRShape53", Qt::white}, {"QRShape2", Qt::white}, {"QRShape27", Qt::white},
    };
    // A wrong fill on a white cell fails as surely as a missing shade.
    for (const auto &[cell, fill] : table) {
        const qr::ShapeItem *shape = shapeItem(items, QString::fromLatin1(cell));
        ASSERT_TRUE(shape) << cell;
        EXPECT_EQ(shape->fill, fill) << cell;
    }
}

TEST(ConfirmationHeader, FillsTheLabelsFromTheHeaderFields)
{
    ConfirmationRun run(typicalRecordLines());
    const qr::PageLayout layout = run.report.build();
    const auto &items = layout.pages.at(0).items;

    const std::pair<const char *, QString> table[] = {
        {"qrlblZipCode", "518000"},
        {"qrlblAddress", "汐岚省明川市　滨江路18号"}, // blanks gone, U+3000 kept
        {"qrlblCustName", "林晓岚 收"},
        {"QRLabel14", "林晓岚"},
        {"QRLabel15", "880012345678"},
        {"QRLabel21", "汐岚明川基金直销中心"},
        {"QRLabel16", "身份证"},
        {"QRLabel22", "110101199001010000"},
        {"QRLabel17", "汐岚省明川市　滨江路18号"},
        {"QRLabel18", "518000"},
        {"QRLabel23", "linxiaolan@example.com"},
        {"QRLabel19", "010-12345678"},
        {"QRLabel25", "13800000000"},
        {"QRLabel20", "王明"},
        {"QRLabel27", "20240315"},
    };
    for (const auto &[label, text] : table)
        EXPECT_EQ(printedText(items, QString::fromLatin1(label)), text) << label;
}

TEST(ConfirmationHeader, ShowsNoOtherFieldNoType2RowAndNoPeriod)
{
    // Every field of a type-2 record says "TYPE2", so a leak is easy to spot.
    const QString type2 = record({"2", "TYPE2", "TYPE2", "TYPE2", "TYPE2", "TYPE2", "TYPE2"});
    ConfirmationRun run(QStringList{type2, record(typicalHeaderFields())} + typicalRows());
    const QStringList texts = allTexts(run.report.build());
    // None of these may be printed: the "unusedN" placeholders in the header fields, the type-2
    // record, or the period dates "20240101" and "20241231" that ConfirmationRun puts before the
    // records. "2024010" catches the first of these.
    for (const QString &text : texts) {
        EXPECT_FALSE(text.contains(QStringLiteral("unused"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("TYPE2"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("2024010"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("20241231"))) << text.toStdString();
    }
}

TEST(ConfirmationHeader, PrintsTheOpeningDateOnlyWhenASeparatorFollowsIt)
{
    // The first 27 fields end with the opening date.
    const QStringList upToField27 = typicalHeaderFields().mid(0, 27);
    const std::pair<QString, QString> table[] = {
        {record(upToField27), ""},
        {record(upToField27) + ",", "20240315"},
        {record(typicalHeaderFields()), "20240315"},
    };
    // The date prints only when something follows it: a trailing comma or a 28th field. With
    // nothing after field 27, the label stays empty.
    for (const auto &[header, date] : table) {
        SCOPED_TRACE(header.toStdString());
        ConfirmationRun run({header});
        const qr::PageLayout layout = run.report.build();
        EXPECT_EQ(printedText(layout.pages.at(0).items, QStringLiteral("QRLabel27")), date);
    }
}

TEST(ConfirmationHeader, WithoutAHeaderRecordTheLabelsStayEmpty)
{
    ConfirmationRun run(typicalRows());
    const qr::PageLayout layout = run.report.build();
    // Without a type-1 record, the address block, the name and the opening date all print empty.
    for (const char *label : {"qrlblZipCode", "qrlblAddress", "qrlblCustName", "QRLabel14",
                              "QRLabel17", "QRLabel27"})
        EXPECT_EQ(printedText(layout.pages.at(0).items, QString::fromLatin1(label)), QString())
            << label;
}

TEST(ConfirmationHeader, AnAddressTooLongForTheGridStaysWholeInTheAddressBlock)
{
    QStringList header = typicalHeaderFields();
    header[4] = QStringLiteral("汐岚省明川市滨江区望潮路一百八十八号明川花园三期东区十二栋二单元一千二百零二室"
                               "转交物业服务中心前台代收再转交本人签收");
    ConfirmationRun run({record(header)});
    const qr::PageLayout layout = run.report.build();
    const auto &items = layout.pages.at(0).items;

    // The address block prints the whole value.
    EXPECT_EQ(printedText(items, QStringLiteral("qrlblAddress")), header[4]);
    const QString inGrid = printedText(items, QStringLiteral("QRLabel17"));
    EXPECT_FALSE(inGrid.isEmpty());
    // The grid label prints only a non-empty, proper leading part of the same address.
    EXPECT_TRUE(header[4].startsWith(inGrid));
    EXPECT_LT(inGrid.size(), header[4].size());
}

TEST(ConfirmationPagination, MovesWholeBandsToTheNextPage)
{
    struct Case {
        int rows;
        std::vector<int> rowsPerPage; // row bands on each page
        int footerPage;
    };
    // The rules these cases encode: 0 rows still print one empty row band. 9 rows fit above the
    // footer on page 1. From 10 to 18 rows the rows stay on page 1 and the footer alone moves to
    // page 2. The 19th row moves to page 2 with the footer.
    const Case table[] = {
        {0, {1}, 0}, // headings, one empty row, the rule
        {9, {9}, 0},
        {10, {10, 0}, 1},
        {18, {18, 0}, 1},
        {19, {18, 1}, 1},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.rows);
        ConfirmationRun run(QStringList{record(typicalHeaderFields())} + numberedRows(c.rows));
        const qr::PageLayout layout = run.report.build();
        ASSERT_EQ(layout.pages.size(), c.rowsPerPage.size());
        const std::vector<BandPrint> prints = bandPrints(layout, run.report);

        std::vector<int> rowsPerPage(layout.pages.size());
        // Counts the QRSubDetail1 prints on each page.
        for (const BandPrint &row : printsOf(prints, QStringLiteral("QRSubDetail1")))
            ++rowsPerPage[row.page];
        EXPECT_EQ(rowsPerPage, c.rowsPerPage);

        const std::vector<BandPrint> footer = printsOf(prints, QStringLiteral("QRBand3"));
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_EQ(footer[0].page, c.footerPage);
        // The footer follows the last row on its page. With 19 rows: 100 + 1 × 76.7 = 176.7. With
        // 0 rows, the one empty row still counts: 1425.5 + 76.7 = 1502.2.
        const double pageStart = c.footerPage == 0 ? FirstRowTop : TopMargin;
        EXPECT_NEAR(footer[0].top, pageStart + c.rowsPerPage[c.footerPage] * RowHeight, Tolerance);

        // A later page starts at the top margin with rows or the footer; nothing repeats.
        for (const BandPrint &print : prints) {
            // Page 1 is skipped; on every later page the title and group header bands must not be
            // printed.
            if (print.page == 0)
                continue;
            EXPECT_NE(print.band, QStringLiteral("TitleBand1"));
            EXPECT_NE(print.band, QStringLiteral("qrbndGroupHeaderBand1"));
        }
        if (layout.pages.size() > 1) {
            // The first band printed on page 2 starts at the top margin.
            const auto first = std::find_if(prints.begin(), prints.end(),
                                            [](const BandPrint &p) { return p.page == 1; });
            ASSERT_NE(first, prints.end());
            EXPECT_NEAR(first->top, TopMargin, Tolerance);
        }
    }
}

TEST(ConfirmationPagination, RowsFollowTheFileOrderAcrossPages)
{
    ConfirmationRun run(QStringList{record(typicalHeaderFields())} + numberedRows(19));
    const qr::PageLayout layout = run.report.build();
    const std::vector<BandPrint> rows =
        printsOf(bandPrints(layout, run.report), QStringLiteral("QRSubDetail1"));
    // All 19 rows are printed once and in file order, and the 19th is the first band on page 2.
    ASSERT_EQ(rows.size(), 19u);
    for (int n = 1; n <= 19; ++n)
        EXPECT_EQ(printedText(rows[n - 1].items, QStringLiteral("QRDBText1")), QStringLiteral("R%1").arg(n));
    EXPECT_EQ(rows[18].page, 1);
    EXPECT_NEAR(rows[18].top, TopMargin, Tolerance);
}

TEST(ConfirmationTable, AnEmptyTablePrintsOneRowOfEmptyCells)
{
    ConfirmationRun run({record(typicalHeaderFields())});
    const qr::PageLayout layout = run.report.build();
    const std::vector<BandPrint> rows =
        printsOf(bandPrints(layout, run.report), QStringLiteral("QRSubDetail1"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(drawnRect(rows[0].items, QStringLiteral("QRShape53")));
    EXPECT_TRUE(drawnRect(rows[0].items, QStringLiteral("QRShape2")));
    // Every text in the single row is empty, while both cell shapes are drawn.
    for (const qr::PageItem &item : rows[0].items) {
        if (const auto *text = std::get_if<qr::TextItem>(&item)) {
            EXPECT_EQ(text->text, QString()) << text->elementName.toStdString();
        }
    }
}

TEST(ConfirmationTable, ShowsEachColumnOfTheRow)
{
    ConfirmationRun run(typicalRecordLines());
    const std::vector<BandPrint> rows =
        printsOf(bandPrints(run.report.build(), run.report), QStringLiteral("QRSubDetail1"));
    ASSERT_EQ(rows.size(), 2u);
    // The first row's record fields map to the cells: field 7 to QRDBText1, 10 to 2, 12 to 3, 13
    // to 4, 5 to 5, 17 to 6, 15 to 7, 16 to 8, 18 to 9 and 29 to 10.
    const std::pair<const char *, QString> table[] = {
        {"QRDBText1", "20240315"},  {"QRDBText2", "认购"},     {"QRDBText3", "明川稳健债券A"},
        {"QRDBText4", "前端收费"},  {"QRDBText5", "10000.00"}, {"QRDBText6", "1.0000"},
        {"QRDBText7", "9990.01"},   {"QRDBText8", "9.99"},     {"QRDBText9", "直销"},
        {"QRDBText10", "红利再投资"},
    };
    for (const auto &[element, text] : table)
        EXPECT_EQ(printedText(rows[0].items, QString::fromLatin1(element)), text) << element;
}

TEST(ConfirmationTable, FitsLongBusinessTypesAndSalesAgenciesIntoTwoLines)
{
    struct Case {
        QString businessType, salesAgency;
        QString oneLine, upper, lower;           // QRDBText2, 11, 12
        QString agencyOne, agencyUp, agencyLow; // QRDBText9, 13, 14
    };
    // Row order matters: a one-line value after a two-line one gets its width back.
    const Case table[] = {
        {"认购", "直销", "认购", "", "", "直销", "", ""},
        {"基金定期定额申购", "汐岚明川基金直销中心", "", "基金定期定", "额申购", "", "汐岚明川", "基金直销"},
        {"申购", "汐岚银行", "申购", "", "", "汐岚银行", "", ""},
    };
    QStringList rows{record(typicalHeaderFields())};
    for (const Case &c : table)
        rows << rowRecord({{10, c.businessType}, {18, c.salesAgency}});
    ConfirmationRun run(rows);
    const std::vector<BandPrint> prints =
        printsOf(bandPrints(run.report.build(), run.report), QStringLiteral("QRSubDetail1"));
    // Each row record gives one row print.
    ASSERT_EQ(prints.size(), std::size(table));

    for (size_t r = 0; r < std::size(table); ++r) {
        SCOPED_TRACE(table[r].businessType.toStdString());
        const auto &items = prints[r].items;
        const std::pair<const char *, QString> expected[] = {
            {"QRDBText2", table[r].oneLine},   {"QRDBText11", table[r].upper},
            {"QRDBText12", table[r].lower},    {"QRDBText9", table[r].agencyOne},
            {"QRDBText13", table[r].agencyUp}, {"QRDBText14", table[r].agencyLow},
        };
        for (const auto &[element, text] : expected) {
            const QString name = QString::fromLatin1(element);
            EXPECT_EQ(printedText(items, name), text) << element;
            // An element with nothing to print must not cover its neighbours.
            EXPECT_EQ(drawsAnything(items, name), !text.isEmpty()) << element;
        }
        if (!table[r].oneLine.isEmpty()) {
            // After a two-line row, the third row's one-line element must again be 174.6 wide.
            EXPECT_NEAR(drawnRect(items, QStringLiteral("QRDBText2"))->width(), 174.6, Tolerance);
        }
    }
}

TEST(ConfirmationBuild, AType2RecordWithTooManyFieldsStopsTheDocument)
{
    // Builds a type-2 record of 41 fields: the type followed by the numbers 2 to 41.
    QStringList fields{"2"};
    for (int n = 2; n <= 41; ++n)
        fields << QString::number(n);
    try {
        // Reading the records throws inside the constructor, so FAIL is reached only if nothing is
        // thrown.
        ConfirmationRun run(typicalRecordLines() << record(fields));
        FAIL() << "the bill data was read";
    } catch (const Exception &error) {
        // The message names the temporary table "mdtTemp2" and its column "c_col41", which that
        // table lacks.
        EXPECT_EQ(error.message(), QStringLiteral("mdtTemp2: Field 'c_col41' not found"));
    }
}

TEST(ConfirmationBuild, ASecondBuildGivesTheSamePages)
{
    // The last row leaves the fitted cells' one-line elements zero wide.
    ConfirmationRun run(typicalRecordLines());
    // Building the same report twice must describe identical pages, so the first build leaves no
    // state that changes the second.
    const QString first = describe(run.report.build());
    const QString second = describe(run.report.build());
    EXPECT_EQ(first, second);
}

} // namespace
