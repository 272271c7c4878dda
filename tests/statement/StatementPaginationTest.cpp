/*
 * Builds statements with chosen numbers of holdings and transaction rows and checks how the bands
 * break across pages. A band that does not fit moves whole to the next page, and the next page
 * starts at the top margin. Header and heading items print only once, on page 0. With no rows at
 * all, each table still prints one empty row. Row counts per page are taken from per-row cells,
 * QRShape53 for holdings and QRShape19 for transactions.
 */
#include "StatementFixture.h"

#include <gtest/gtest.h>

namespace {

// The top margin, equal to the top of the first band in the layout test.
constexpr double TopMargin = 100;

qr::PageLayout statementWith(int holdingsRows, int transactionRows)
{
    // The header comes first, followed by holdings rows and then transaction rows, each numbered
    // from 1 so their values differ.
    QStringList records{typicalHeader()};
    for (int n = 1; n <= holdingsRows; ++n)
        records.append(holdingsRow(n));
    for (int n = 1; n <= transactionRows; ++n)
        records.append(transactionRow(n));
    Statement statement(statementLines(QStringLiteral("20240101"), QStringLiteral("20240630"), records));
    return statement.build();
}

int countOnPage(const qr::PageLayout &layout, const QString &name, int page)
{
    int count = 0;
    for (const Placed &p : placed(layout, name))
        count += p.page == page;
    return count;
}

struct PaginationCase {
    int holdingsRows;
    int transactionRows;
    int transactionRowsOnFirstPage;
    // notesPage also fixes the page count, which the test asserts is notesPage + 1.
    int notesPage; // the page of QRBand4
};

// A4 less the margins leaves 277 mm; QRBand4 alone takes 71.2 mm of it.
TEST(StatementPagination, BandsThatDoNotFitMoveWholeToTheNextPage)
{
    // The usable area ends at 2870, which is 100 + 2770. With one holding the transactions start
    // at 1457.4 and each takes 74.1. Nine rows end at 2124.3, and adding the 711.7 of QRBand4
    // gives 2836.0, which fits. Ten rows push QRBand4 to 2910.1, so it moves to page 1. Nineteen
    // rows end at 2865.3 and twenty at 2939.4, so only 19 fit. With five holdings the transactions
    // start at 1679.8, and 7 rows plus QRBand4 reach 2910.2.
    const PaginationCase cases[] = {
        {1, 9, 9, 0},
        {1, 10, 10, 1},
        {1, 20, 19, 1},
        {5, 6, 6, 0},
        {5, 7, 7, 1},
    };
    const QStringList notes = {QStringLiteral("QRShape1"), QStringLiteral("QRLabel29"),
                               QStringLiteral("QRLabel35"), QStringLiteral("QRLabel45")};
    for (const PaginationCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.holdingsRows << " holdings, " << c.transactionRows << " transactions");
        const qr::PageLayout layout = statementWith(c.holdingsRows, c.transactionRows);
        ASSERT_EQ(int(layout.pages.size()), c.notesPage + 1);
        EXPECT_EQ(countOnPage(layout, QStringLiteral("QRShape53"), 0), c.holdingsRows);
        EXPECT_EQ(countOnPage(layout, QStringLiteral("QRShape19"), 0), c.transactionRowsOnFirstPage);
        for (const QString &name : notes) {
            const std::vector<Placed> items = placed(layout, name);
            // Each notes element must be drawn exactly once, on the expected page.
            ASSERT_EQ(items.size(), 1u) << name.toStdString();
            EXPECT_EQ(items.front().page, c.notesPage) << name.toStdString();
        }
    }
}

TEST(StatementPagination, SecondPageStartsAtTheTopMarginWithNothingRepeated)
{
    // With one holding and 20 transactions, 19 rows fit on page 0 and the last one goes to page 1.
    const qr::PageLayout layout = statementWith(1, 20);
    ASSERT_EQ(layout.pages.size(), 2u);

    const std::vector<Placed> dates = printedTexts(layout, QStringLiteral("QRDBText11"));
    ASSERT_EQ(dates.size(), 20u);
    EXPECT_EQ(dates.back().page, 1);
    EXPECT_EQ(dates.back().text, QStringLiteral("2024-03-20"));
    // The expected top of 121.2 is the top margin plus the 21.2 offset of QRDBText11 inside its
    // band. QRShape1 then follows one row height, 74.1, below the margin.
    EXPECT_NEAR(dates.back().rect.top(), TopMargin + 21.2, 1.0);
    // The rule and notices follow the row directly.
    EXPECT_NEAR(placed(layout, QStringLiteral("QRShape1")).front().rect.top(), TopMargin + 74.1, 1.0);

    // Each of these items appears once and only on page 0, so nothing from the header or headings
    // is repeated on page 1.
    for (const char *once : {"qrlblZipCode", "lblTitle", "QRShape3", "QRLabel17", "lblBalance", "QRLabel24",
                             "QRShape27", "QRLabel4", "QRShape8", "QRLabel6", "QRLabel12"}) {
        const std::vector<Placed> items = placed(layout, QString::fromUtf8(once));
        ASSERT_EQ(items.size(), 1u) << once;
        EXPECT_EQ(items.front().page, 0) << once;
    }
}

TEST(StatementPagination, EmptyTablesPrintOneEmptyRowBetweenHeadingsAndRule)
{
    const qr::PageLayout layout = statementWith(0, 0);
    ASSERT_EQ(layout.pages.size(), 1u);
    for (const char *once : {"QRLabel24", "QRShape53", "QRShape60", "QRShape27", "QRLabel6", "QRShape19",
                             "QRShape28", "QRShape1"})
        EXPECT_EQ(placed(layout, QString::fromUtf8(once)).size(), 1u) << once;
    // None of the data texts QRDBText1 to QRDBText19 prints anything when the tables are empty.
    for (int n = 1; n <= 19; ++n)
        EXPECT_TRUE(printedTexts(layout, QStringLiteral("QRDBText%1").arg(n)).empty()) << n;

    // The empty rows take their band's height: the rule sits one row below the headings.
    const double holdingsRowTop = placed(layout, QStringLiteral("QRShape53")).front().rect.top() + 2.6;
    EXPECT_NEAR(placed(layout, QStringLiteral("QRShape27")).front().rect.top(), holdingsRowTop + 55.6, 1.0);
    const double transactionRowTop = placed(layout, QStringLiteral("QRShape19")).front().rect.top() + 2.6;
    EXPECT_NEAR(placed(layout, QStringLiteral("QRShape1")).front().rect.top(), transactionRowTop + 74.1, 1.0);
}

} // namespace
