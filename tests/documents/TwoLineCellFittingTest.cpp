/*
 * Tests fitTwoLineCell on the three cells that print a value either on one line or split over two.
 * Each cell's width is taken from its one-line element in the template shared by its document
 * kind. FittedCell asks for all three lines of a value at that width, and checks on the way that a
 * line with text gets the full width and an empty line gets zero. The first test pins where values
 * split and what is lost; the second checks that the three lines together give back each value,
 * character for character.
 */
#include "TwoLineCellFitting.h"

#include "documents/BillDocument.h"

#include <gtest/gtest.h>

namespace {

// The fitted cells, by the template width of their one-line element.
enum class Cell { BusinessType, ConfirmationAgency, StatementAgency };

// Searches every band of the kind's template for the named element and returns its box width. It
// returns 0 if no element has that name.
double templateWidth(Cell cell)
{
    const auto widthIn = [](DocumentKind kind, const char *name) {
        for (const report::Band &band : billTemplate(kind)->bands) {
            for (const report::Element &element : band.elements) {
                if (report::boxOf(element).name == QLatin1StringView(name))
                    return report::boxOf(element).width;
            }
        }
        return 0.0;
    };
    switch (cell) {
    case Cell::BusinessType: return widthIn(DocumentKind::Confirmation, "QRDBText2");
    case Cell::ConfirmationAgency: return widthIn(DocumentKind::Confirmation, "QRDBText9");
    case Cell::StatementAgency: return widthIn(DocumentKind::Statement, "QRDBText19");
    }
    // This is reached only for a value outside the three enumerators.
    return 0;
}

// The three elements of one fitted cell.
struct FittedCell {
    // The width is looked up once per FittedCell and used for all three lines.
    explicit FittedCell(Cell cell) : width(templateWidth(cell)) {}

    // One printed row: what each element prints.
    struct Printed {
        QString oneLine, upperLine, lowerLine;
    };
    Printed print(const QString &value)
    {
        return {fitted(value, FittedLine::OneLine), fitted(value, FittedLine::UpperLine),
                fitted(value, FittedLine::LowerLine)};
    }

    // The text an element prints; one that prints nothing is zero wide.
    QString fitted(const QString &value, FittedLine line)
    {
        const report::PrintedText printed = fitTwoLineCell(value, line, width);
        // printed.width is dereferenced here, so each call must return a width.
        EXPECT_EQ(*printed.width, printed.text.isEmpty() ? 0 : width);
        return printed.text;
    }

    double width;
};

TEST(TwoLineCellFitting, ShowsAValueOnOneLineOrOnTwo)
{
    const struct {
        Cell cell;
        QString value;
        // "0000000000." fits the business-type cell but splits after ten digits in the statement
        // agency cell. "天天基金网" fits the statement cell but splits after four characters in the
        // confirmation cell. At a blank, the blank ends the upper line.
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
        // A control character is a blank, broken at as one.
        {Cell::ConfirmationAgency, QStringLiteral("Fund\tAgency"), {}, QStringLiteral("Fund "),
         QStringLiteral("Agency")},
        {Cell::StatementAgency, QStringLiteral("天天\x01基金网"), QStringLiteral("天天 基金网"), {}, {}},
        // The third line is lost.
        {Cell::ConfirmationAgency, QStringLiteral("中国工商银行股份有限公司"), {},
         QStringLiteral("中国工商"), QStringLiteral("银行股份")},
    };
    for (const auto &c : cases) {
        // The cell shows as its enumerator's position: 0, 1 or 2.
        SCOPED_TRACE(c.value.toStdString() + " in cell " + std::to_string(int(c.cell)));
        FittedCell cell(c.cell);
        const FittedCell::Printed printed = cell.print(c.value);
        EXPECT_EQ(printed.oneLine, c.oneLine);
        EXPECT_EQ(printed.upperLine, c.upperLine);
        EXPECT_EQ(printed.lowerLine, c.lowerLine);
    }
}

TEST(TwoLineCellFitting, TheThreeElementsPrintEveryCharacterOnce)
{
    // "中国工商银行股份" is exactly the two lines the confirmation cell keeps from the longer bank name in
    // the first test.
    const QString values[] = {
        QStringLiteral("Fund Agency"), QStringLiteral("ABCDEFGHIJ"), QStringLiteral("天天基金网"),
        QStringLiteral("中国工商银行股份"), QStringLiteral("开户"),
    };
    // Every value is tried in every cell, whether it lands on one line or on two.
    for (const Cell c : {Cell::BusinessType, Cell::ConfirmationAgency, Cell::StatementAgency}) {
        FittedCell cell(c);
        for (const QString &value : values) {
            const FittedCell::Printed printed = cell.print(value);
            // If a character were dropped at the split, or printed on two lines, the joined text
            // would differ from the value.
            EXPECT_EQ(printed.oneLine + printed.upperLine + printed.lowerLine, value)
                << value.toStdString() << " in cell " << int(c);
        }
    }
}


} // namespace
