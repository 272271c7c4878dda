/*
 * Tests that fitTwoLineCell shows a cell's value either on its one-line element or split over an
 * upper and a lower element, using element widths read from the report templates. Each FittedCell
 * holds the three elements of one cell and a shared MeasuringBox, and print runs one row through
 * all three. The tests cover which element prints what, which elements keep a width, that no
 * character is printed twice or dropped, and that each row starts again from the template width.
 */
#include "reports/TwoLineCellFitting.h"

#include "platform/quickreport/Report.h"
#include "platform/vcl/MeasuringBox.h"

#include <gtest/gtest.h>

namespace {

// The fitted cells, by the template width of their one-line element.
enum class Cell { BusinessType, ConfirmationAgency, StatementAgency };

double templateWidth(Cell cell)
{
    // Opens the template anew on every call and reads the width of the named data text element.
    const auto widthIn = [](const char *templatePath, const char *element) {
        return qr::Report(QLatin1StringView(templatePath)).dataText(QLatin1StringView(element))->width;
    };
    switch (cell) {
    case Cell::BusinessType: return widthIn(":/reports/frmBillPrintJJZHQRS.json", "QRDBText2");
    case Cell::ConfirmationAgency: return widthIn(":/reports/frmBillPrintJJZHQRS.json", "QRDBText9");
    case Cell::StatementAgency: return widthIn(":/reports/frmBillPrintJJJYDZD.json", "QRDBText19");
    }
    // Reached only for a value outside the three enumerators; it keeps every path returning.
    return 0;
}

// The three elements of one fitted cell.
struct FittedCell {
    explicit FittedCell(Cell cell) : width(templateWidth(cell))
    {
        // All three elements start at the template width, as they would be laid out in the report.
        for (qr::DataText *element : {&oneLine, &upperLine, &lowerLine})
            element->width = width;
    }

    // One printed row: what each element prints.
    struct Printed {
        QString oneLine, upperLine, lowerLine;
    };
    Printed print(const QString &value)
    {
        // Each element starts with the whole value, and fitTwoLineCell rewrites it to what that
        // element prints, which is empty when it prints nothing.
        Printed printed{value, value, value};
        // The template width is passed on each call because an earlier row may have zeroed the
        // element's own width.
        fitTwoLineCell(oneLine, printed.oneLine, FittedLineRole::OneLine, width, box);
        fitTwoLineCell(upperLine, printed.upperLine, FittedLineRole::UpperLine, width, box);
        fitTwoLineCell(lowerLine, printed.lowerLine, FittedLineRole::LowerLine, width, box);
        return printed;
    }

    double width;
    MeasuringBox box;
    qr::DataText oneLine, upperLine, lowerLine;
};

TEST(TwoLineCellFitting, ShowsAValueOnOneLineOrOnTwo)
{
    const struct {
        Cell cell;
        QString value;
        QString oneLine, upperLine, lowerLine;
    } cases[] = {
        {Cell::BusinessType, QStringLiteral("开户"), QStringLiteral("开户"), {}, {}},
        {Cell::BusinessType, QStringLiteral("0000000000."), QStringLiteral("0000000000."), {}, {}},
        {Cell::StatementAgency, QStringLiteral("0000000000."), {}, QStringLiteral("0000000000"),
         QStringLiteral(".")},
        {Cell::StatementAgency, QStringLiteral("天天基金网"), QStringLiteral("天天基金网"), {}, {}},
        {Cell::ConfirmationAgency, QStringLiteral("天天基金网"), {}, QStringLiteral("天天基金"),
         QStringLiteral("网")},
        {Cell::ConfirmationAgency, QStringLiteral("Fund Agency"), {}, QStringLiteral("Fund "),
         QStringLiteral("Agency")},
        // The third line is lost.
        {Cell::ConfirmationAgency, QStringLiteral("中国工商银行股份有限公司"), {},
         QStringLiteral("中国工商"), QStringLiteral("银行股份")},
    };
    for (const auto &c : cases) {
        // The enumerator index 0 to 2 names the cell, so a failing case can be identified.
        SCOPED_TRACE(c.value.toStdString() + " in cell " + std::to_string(int(c.cell)));
        FittedCell cell(c.cell);
        const FittedCell::Printed printed = cell.print(c.value);
        const std::pair<const qr::DataText &, QString> elements[] = {
            {cell.oneLine, printed.oneLine},
            {cell.upperLine, printed.upperLine},
            {cell.lowerLine, printed.lowerLine},
        };
        const QString expected[] = {c.oneLine, c.upperLine, c.lowerLine};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(elements[i].second, expected[i]) << "element " << i;
            // An element that prints nothing has width 0, and one that prints keeps the template
            // width. For example, "天天基金网" in ConfirmationAgency gives the one-line element width
            // 0, while the upper "天天基金" and the lower "网" both keep the template width.
            EXPECT_DOUBLE_EQ(elements[i].first.width,
                             expected[i].isEmpty() ? 0 : cell.width)
                << "element " << i;
        }
    }
}

TEST(TwoLineCellFitting, TheThreeElementsPrintEveryCharacterOnce)
{
    const QString values[] = {
        QStringLiteral("Fund Agency"), QStringLiteral("ABCDEFGHIJ"), QStringLiteral("天天基金网"),
        QStringLiteral("中国工商银行股份"), QStringLiteral("开户"),
    };
    for (const Cell c : {Cell::BusinessType, Cell::ConfirmationAgency, Cell::StatementAgency}) {
        FittedCell cell(c);
        for (const QString &value : values) {
            const FittedCell::Printed printed = cell.print(value);
            // Every value here fits in two lines. "中国工商银行股份" has 8 characters and fills
            // ConfirmationAgency's two lines exactly at four per line, so the three texts joined
            // give back the value.
            EXPECT_EQ(printed.oneLine + printed.upperLine + printed.lowerLine, value)
                << value.toStdString() << " in cell " << int(c);
        }
    }
}

TEST(TwoLineCellFitting, EachRowStartsFromTheTemplateWidth)
{
    FittedCell cell(Cell::ConfirmationAgency);
    const double templateWidth = cell.width;

    cell.print(QStringLiteral("天天基金网"));
    // A two-line row has zeroed the one-line element, so the next row shows that its width is
    // restored.
    ASSERT_EQ(cell.oneLine.width, 0);
    const FittedCell::Printed oneLineRow = cell.print(QStringLiteral("开户"));
    EXPECT_EQ(oneLineRow.oneLine, QStringLiteral("开户"));
    EXPECT_DOUBLE_EQ(cell.oneLine.width, templateWidth);

    // The one-line row has zeroed both line elements in turn.
    ASSERT_EQ(cell.upperLine.width, 0);
    ASSERT_EQ(cell.lowerLine.width, 0);
    cell.print(QStringLiteral("天天基金网"));
    EXPECT_DOUBLE_EQ(cell.upperLine.width, templateWidth);
    EXPECT_DOUBLE_EQ(cell.lowerLine.width, templateWidth);
}

} // namespace
