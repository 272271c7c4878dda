/*
 * Tests what a built statement prints: the period made from two dates, the header record's fields,
 * the identity number's need for a separator after it, the row columns, and the sales-agency cell
 * that moves from one line to two. Each test makes lines with statementLines and the record
 * helpers, then builds them through Statement. It finds the printed text by element name with
 * printedText, printedTexts, allTexts or placed. The expected values pin what the code gives
 * today, including for dates it does not check.
 */
#include "StatementFixture.h"
#include "MeasuringBox.h"
#include "Statement.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <tuple>

namespace {

// These labels are filled only from the header record; the test without a header record expects
// every one of them to print nothing.
const QStringList HeaderLabels = {
    QStringLiteral("qrlblZipCode"), QStringLiteral("qrlblAddress"), QStringLiteral("qrlblCustName"),
    QStringLiteral("QRLabel14"),    QStringLiteral("QRLabel15"),    QStringLiteral("QRLabel20"),
    QStringLiteral("QRLabel21"),
};

struct PeriodCase {
    const char *begin;
    const char *end;
    const char *period;
};

TEST(StatementContent, PeriodIsBothDatesJoinedWithoutValidation)
{
    // Each date goes through formatDate8, and the two results are joined with 至. An empty date
    // gives "--", a six-digit one gives "2024-01-", and digits after the eighth are dropped.
    const PeriodCase cases[] = {
        {"20240101", "20240630", "2024-01-01至2024-06-30"},
        {"", "", "--至--"},
        {"202401", "20240630", "2024-01-至2024-06-30"},
        {"2024010199", "20240630", "2024-01-01至2024-06-30"},
    };
    for (const PeriodCase &c : cases) {
        // The begin date names the case that fails.
        SCOPED_TRACE(c.begin);
        Statement statement(statementLines(QString::fromUtf8(c.begin), QString::fromUtf8(c.end),
                                           {typicalStatementHeader()}));
        EXPECT_EQ(printedText(statement.build(), QStringLiteral("QRLabel17")), QString::fromUtf8(c.period));
    }
}

TEST(StatementContent, DatesGetHyphensWithoutValidation)
{
    EXPECT_EQ(formatDate8(QStringLiteral("20240105")), QStringLiteral("2024-01-05"));
    // The hyphens go after the fourth and sixth characters, whatever is there: "20241" becomes
    // "2024" + "-" + "1" + "-" + "".
    EXPECT_EQ(formatDate8(QStringLiteral("20241")), QStringLiteral("2024-1-"));
}

TEST(StatementContent, HeaderFieldsGoToTheirLabelsAndTheOthersNowhere)
{
    std::map<int, QString> fields;
    // Each field n from 2 to 16 holds "F<n>", so any printed text shows which field it came from.
    for (int n = 2; n <= 16; ++n)
        fields[n] = QStringLiteral("F%1").arg(n);
    // Field 5 is the address. The expected text keeps the ideographic blank and drops the trailing
    // ASCII blank.
    fields[5] = QStringLiteral("虚构市 明川路  8号　B座\t1层 ");
    Statement statement(statementLines(QStringLiteral("20240101"), QStringLiteral("20240630"),
                                       {recordWith(QStringLiteral("1"), 17, fields)}));
    const report::PageLayout layout = statement.build();

    // Blanks are taken out of the address; a tab stays, drawn as a blank.
    const std::pair<const char *, const char *> shown[] = {
        {"qrlblCustName", "F4"}, {"qrlblAddress", "虚构市明川路8号　B座 1层"}, {"qrlblZipCode", "F6"},
        {"QRLabel14", "F7"},     {"QRLabel15", "F10"},  {"QRLabel20", "F13"}, {"QRLabel21", "F14"},
    };
    for (const auto &[name, value] : shown)
        EXPECT_EQ(printedText(layout, QString::fromUtf8(name)), QString::fromUtf8(value)) << name;

    const QStringList printed = allTexts(layout);
    // These fields have no label, so none of their texts may appear anywhere on the pages.
    for (const int unused : {2, 3, 8, 9, 11, 12, 15, 16})
        EXPECT_FALSE(printed.contains(QStringLiteral("F%1").arg(unused))) << unused;
}

TEST(StatementContent, IdentityNumberNeedsASeparatorAfterIt)
{
    // The record ends with field 14 and no separator after it, and then the identity label stays
    // empty. A trailing comma, or a fifteenth field, makes it print ID14.
    const QString endsWithFieldFourteen = recordWith(QStringLiteral("1"), 14, {{14, QStringLiteral("ID14")}});
    const std::pair<QString, QString> cases[] = {
        {endsWithFieldFourteen, QString()},
        {endsWithFieldFourteen + QLatin1Char(','), QStringLiteral("ID14")},
        {recordWith(QStringLiteral("1"), 15, {{14, QStringLiteral("ID14")}}), QStringLiteral("ID14")},
    };
    for (const auto &[header, identityNumber] : cases) {
        SCOPED_TRACE(header.toStdString());
        Statement statement(statementLines(QStringLiteral("20240101"), QStringLiteral("20240630"), {header}));
        EXPECT_EQ(printedText(statement.build(), QStringLiteral("QRLabel21")), identityNumber);
    }
}

TEST(StatementContent, WithoutHeaderRecordOnlyTheHeaderLabelsStayEmpty)
{
    // There are only rows here and no header record, so the header labels have nothing to show.
    Statement statement(statementLines(QStringLiteral("20240101"), QStringLiteral("20240630"),
                                       {typicalHoldingsRow(1), typicalTransactionRow(1)}));
    const report::PageLayout layout = statement.build();

    for (const QString &name : HeaderLabels)
        EXPECT_TRUE(printedTexts(layout, name).empty()) << name.toStdString();
    // No design caption leaks either.
    for (const QString &text : allTexts(layout))
        EXPECT_FALSE(text.startsWith(QLatin1String("QRLabel")) || text.startsWith(QLatin1String("qrlbl")))
            << text.toStdString();

    // The rest of the page is still built: the period, a holdings code, a transaction fund name
    // and the QRLabel45 text all print.
    EXPECT_EQ(printedText(layout, QStringLiteral("QRLabel17")), QStringLiteral("2024-01-01至2024-06-30"));
    EXPECT_EQ(printedText(layout, QStringLiteral("QRDBText1")), QStringLiteral("000001"));
    EXPECT_EQ(printedText(layout, QStringLiteral("QRDBText12")), QStringLiteral("明川稳健1"));
    EXPECT_EQ(printedText(layout, QStringLiteral("QRLabel45")), QStringLiteral("量等投资行为作出独立决策。"));
}

TEST(StatementContent, RowsShowTheirColumnsAsStored)
{
    Statement statement(statementLines(QStringLiteral("20240101"), QStringLiteral("20240630"),
                                       {typicalStatementHeader(), typicalHoldingsRow(1), typicalTransactionRow(1)}));
    const report::PageLayout layout = statement.build();
    // The values come from typicalHoldingsRow(1) and typicalTransactionRow(1) and print unchanged,
    // with amounts keeping their two decimals.
    const std::pair<const char *, const char *> cells[] = {
        {"QRDBText1", "000001"},   {"QRDBText2", "明川成长1"}, {"QRDBText3", "前端"},
        {"QRDBText4", "红利再投"}, {"QRDBText5", "1000.00"},   {"QRDBText6", "1.21"},
        {"QRDBText7", "1200.00"},  {"QRDBText8", "汐岚直销"},
        {"QRDBText11", "2024-03-01"}, {"QRDBText12", "明川稳健1"}, {"QRDBText13", "前端"},
        {"QRDBText14", "申购"},       {"QRDBText15", "1.01"},      {"QRDBText16", "100.00"},
        {"QRDBText17", "190.00"},     {"QRDBText18", "1.51"},      {"QRDBText19", "汐岚直销"},
    };
    for (const auto &[name, value] : cells)
        EXPECT_EQ(printedText(layout, QString::fromUtf8(name)), QString::fromUtf8(value)) << name;
}

// Holds an agency value and the text expected from the one-line, upper and lower elements in its
// row. An empty string means that element prints nothing in the row.
struct AgencyCase {
    const char *agency;
    const char *oneLine;
    const char *upperLine;
    const char *lowerLine;
};

// Within each transaction row: what the three sales-agency texts print, and at
// which height in the row. The box measures "W" wider than the printed font
// sets it, so the boundary values still fit the printed cell on one line.
TEST(StatementContent, SalesAgencyTakesOneLineUpToSixtyOnePixels)
{
    // 61 px fits one line and 62 px splits, so these two cases sit on either side of the boundary.
    // The long name keeps only two lines. The fourth row checks that a later row goes back to one
    // line.
    const AgencyCase cases[] = {
        {"汐岚WWWa", "汐岚WWWa", "", ""},                           // 61 px in the box
        {"汐岚WWWA", "", "汐岚WWW", "A"},                           // 62 px
        {"汐岚明川基金销售有限公司", "", "汐岚明川基", "金销售有限"}, // third line dropped
        {"汐岚直销", "汐岚直销", "", ""},                           // width back after a two-line row
    };
    // These assertions pin the widths, so the first two cases really test the boundary between 61
    // and 62 px.
    ASSERT_EQ(MeasuringBox::textWidthPx(QStringLiteral("汐岚WWWa")), 61);
    ASSERT_EQ(MeasuringBox::textWidthPx(QStringLiteral("汐岚WWWA")), 62);

    // The header comes first, then one transaction row per case, numbered from 1 so the rows keep
    // case order.
    QStringList records{typicalStatementHeader()};
    for (int row = 0; row < int(std::size(cases)); ++row)
        records.append(typicalTransactionRow(row + 1, QString::fromUtf8(cases[row].agency)));
    Statement statement(statementLines(QStringLiteral("20240101"), QStringLiteral("20240630"), records));
    const report::PageLayout layout = statement.build();

    // QRShape28 is placed once per transaction row, and its top locates that row.
    const std::vector<Placed> rowCells = placed(layout, QStringLiteral("QRShape28"));
    ASSERT_EQ(rowCells.size(), std::size(cases));
    // Each entry gives the element name, its expected offset below the row top, and the AgencyCase
    // member that holds its expected text.
    const std::tuple<const char *, double, const char *AgencyCase::*> elements[] = {
        {"QRDBText19", 21.2, &AgencyCase::oneLine},
        {"QRDBText9", 5.3, &AgencyCase::upperLine},
        {"QRDBText10", 39.7, &AgencyCase::lowerLine},
    };
    for (int row = 0; row < int(std::size(cases)); ++row) {
        // The row's texts start 2.6 below the shape's top and are looked for within 74.1 below
        // that.
        const double rowTop = rowCells[row].rect.top() + 2.6;
        for (const auto &[name, top, expected] : elements) {
            SCOPED_TRACE(std::string(cases[row].agency) + " " + name);
            QString printedInRow;
            for (const Placed &text : printedTexts(layout, QString::fromUtf8(name))) {
                // A text belongs to this row only if its top falls in [rowTop, rowTop + 74.1). For
                // example, with a shape at 100 the upper line's top must lie near 102.6 + 5.3 =
                // 107.9.
                if (text.rect.top() >= rowTop && text.rect.top() < rowTop + 74.1) {
                    printedInRow = text.text;
                    EXPECT_NEAR(text.rect.top() - rowTop, top, 1.0);
                    // All three elements share one column: left 1859.8 and width 169.3, within
                    // 1.0.
                    EXPECT_NEAR(text.rect.left(), 1859.8, 1.0);
                    EXPECT_NEAR(text.rect.width(), 169.3, 1.0);
                }
            }
            // If no text fell inside the row, printedInRow stays empty, which is what the cases
            // with "" expect.
            EXPECT_EQ(printedInRow, QString::fromUtf8(cases[row].*expected));
        }
    }
}

} // namespace
