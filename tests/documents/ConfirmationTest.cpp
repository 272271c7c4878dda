/*
 * Checks the confirmation document end to end: each test builds a ConfirmationRun from header and
 * row record lines, lays it out, and reads back what named template elements printed. Header tests
 * look at the first-page labels, the rule for the opening date and an over-long address. Table
 * tests pick the printed bands named QRSubDetail1 and check each row's columns, the file order
 * across pages and how business type and sales agency split into one or two lines. A last test
 * expects reading to throw for an over-wide type 2 record.
 */
#include "ConfirmationRun.h"

#include "errors/Error.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Page coordinates, in tenths of a millimetre from the sheet's top-left corner.
constexpr double TopMargin = 100;
constexpr double Tolerance = 1.0; // 0.1 mm

// Rows whose confirmation date column numbers them from 1.
QStringList numberedRows(int count)
{
    QStringList rows;
    // Field 7 carries R1, R2 and so on, so each printed row can be matched to its place in the
    // file; field 10 holds a business type that prints on one line.
    for (int n = 1; n <= count; ++n)
        rows << confirmationRecord({{7, QStringLiteral("R%1").arg(n)}, {10, QStringLiteral("认购")}});
    return rows;
}

TEST(ConfirmationHeader, FillsTheLabelsFromTheHeaderFields)
{
    ConfirmationRun run(typicalConfirmationRecords());
    const report::PageLayout layout = run.build();
    const auto &items = layout.pages.at(0).items;

    // Each pair is a template label and the text expected from the typical header; qrlblCustName
    // adds a trailing 收 while QRLabel14 shows the bare name.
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
    // A type 2 record whose every field is TYPE2, put before the header, so any of it leaking onto
    // a page would show.
    const QString type2 = record({"2", "TYPE2", "TYPE2", "TYPE2", "TYPE2", "TYPE2", "TYPE2"});
    ConfirmationRun run(QStringList{type2, record(typicalConfirmationHeaderFields())} + typicalConfirmationRows());
    const QStringList texts = allTexts(run.build());
    for (const QString &text : texts) {
        // No text may hold "unused", anything from the type 2 record, or either of the two dates
        // ConfirmationRun puts in front of the lines.
        EXPECT_FALSE(text.contains(QStringLiteral("unused"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("TYPE2"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("2024010"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("20241231"))) << text.toStdString();
    }
}

TEST(ConfirmationHeader, PrintsTheOpeningDateOnlyWhenASeparatorFollowsIt)
{
    // The first 27 header fields with no separator after the last print no date; a lone trailing
    // comma or the full typical header makes the date print.
    const QStringList upToField27 = typicalConfirmationHeaderFields().mid(0, 27);
    const std::pair<QString, QString> table[] = {
        {record(upToField27), ""},
        {record(upToField27) + ",", "20240315"},
        {record(typicalConfirmationHeaderFields()), "20240315"},
    };
    for (const auto &[header, date] : table) {
        SCOPED_TRACE(header.toStdString());
        ConfirmationRun run({header});
        const report::PageLayout layout = run.build();
        EXPECT_EQ(printedText(layout.pages.at(0).items, QStringLiteral("QRLabel27")), date);
    }
}

TEST(ConfirmationHeader, WithoutAHeaderRecordTheLabelsStayEmpty)
{
    // Only rows and no header record: the labels fed by the header print nothing rather than text
    // taken from a row.
    ConfirmationRun run(typicalConfirmationRows());
    const report::PageLayout layout = run.build();
    for (const char *label : {"qrlblZipCode", "qrlblAddress", "qrlblCustName", "QRLabel14",
                              "QRLabel17", "QRLabel27"})
        EXPECT_EQ(printedText(layout.pages.at(0).items, QString::fromLatin1(label)), QString())
            << label;
}

TEST(ConfirmationHeader, AnAddressTooLongForTheGridStaysWholeInTheAddressBlock)
{
    QStringList header = typicalConfirmationHeaderFields();
    // An address too long for QRLabel17: qrlblAddress prints all of it, while the grid cell prints
    // a nonempty leading part that is strictly shorter.
    header[4] = QStringLiteral("汐岚省明川市滨江区望潮路一百八十八号明川花园三期东区十二栋二单元一千二百零二室"
                               "转交物业服务中心前台代收再转交本人签收");
    ConfirmationRun run({record(header)});
    const report::PageLayout layout = run.build();
    const auto &items = layout.pages.at(0).items;

    EXPECT_EQ(printedText(items, QStringLiteral("qrlblAddress")), header[4]);
    const QString inGrid = printedText(items, QStringLiteral("QRLabel17"));
    EXPECT_FALSE(inGrid.isEmpty());
    EXPECT_TRUE(header[4].startsWith(inGrid));
    EXPECT_LT(inGrid.size(), header[4].size());
}

TEST(ConfirmationPagination, RowsFollowTheFileOrderAcrossPages)
{
    // Nineteen rows do not fit on one page; the QRSubDetail1 bands must come in file order, R1 to
    // R19, and the nineteenth must open page index 1 at the top margin.
    ConfirmationRun run(QStringList{record(typicalConfirmationHeaderFields())} + numberedRows(19));
    const report::PageLayout layout = run.build();
    const std::vector<BandPrint> rows =
        printsOf(bandPrints(layout, run.reportTemplate()), QStringLiteral("QRSubDetail1"));
    ASSERT_EQ(rows.size(), 19u);
    for (int n = 1; n <= 19; ++n)
        EXPECT_EQ(printedText(rows[n - 1].items, QStringLiteral("QRDBText1")), QStringLiteral("R%1").arg(n));
    EXPECT_EQ(rows[18].page, 1);
    EXPECT_NEAR(rows[18].top, TopMargin, Tolerance);
}

TEST(ConfirmationTable, ShowsEachColumnOfTheRow)
{
    ConfirmationRun run(typicalConfirmationRecords());
    const std::vector<BandPrint> rows =
        printsOf(bandPrints(run.build(), run.reportTemplate()), QStringLiteral("QRSubDetail1"));
    ASSERT_EQ(rows.size(), 2u);
    // Expected columns of the first typical row.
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
    // A value that fits goes in the one-line element with both two-line elements empty; one that
    // does not fit leaves the one-line element empty and is split between upper and lower.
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
    QStringList rows{record(typicalConfirmationHeaderFields())};
    for (const Case &c : table)
        rows << confirmationRecord({{10, c.businessType}, {18, c.salesAgency}});
    ConfirmationRun run(rows);
    const std::vector<BandPrint> prints =
        printsOf(bandPrints(run.build(), run.reportTemplate()), QStringLiteral("QRSubDetail1"));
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
        // When the business type fits one line, QRDBText2 must get its full width, 174.6 tenths of
        // a millimetre, also in the third row that follows a two-line row.
        if (!table[r].oneLine.isEmpty()) {
            EXPECT_NEAR(drawnRect(items, QStringLiteral("QRDBText2"))->width(), 174.6, Tolerance);
        }
    }
}

TEST(ConfirmationBuild, AType2RecordWithTooManyFieldsStopsTheDocument)
{
    QStringList fields{"2"};
    // The type 2 record gets 41 fields, "2" then 2 to 41; reading must throw the Error that names
    // column c_col41, so reaching FAIL means the data was read.
    for (int n = 2; n <= 41; ++n)
        fields << QString::number(n);
    try {
        ConfirmationRun run(typicalConfirmationRecords() << record(fields));
        FAIL() << "the bill data was read";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("mdtTemp2: Field 'c_col41' not found"));
    }
}

} // namespace
