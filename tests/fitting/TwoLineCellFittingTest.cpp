#include "reports/TwoLineCellFitting.h"

#include "platform/quickreport/ReportElements.h"
#include "platform/vcl/MeasuringBox.h"

#include <gtest/gtest.h>

namespace {

// Template widths of the fitted cells: the confirmation's business type and
// sales agency, the statement's sales agency.
constexpr int BusinessTypePx = 66;
constexpr int ConfirmationAgencyPx = 54;
constexpr int StatementAgencyPx = 64;

double tenthsOfMillimetre(int px)
{
    return px * 254.0 / 96;
}

// The three elements of one fitted cell.
struct FittedCell {
    explicit FittedCell(int widthPx) : widthPx(widthPx)
    {
        for (qr::DataText *element : {&oneLine, &upperLine, &lowerLine})
            element->width = tenthsOfMillimetre(widthPx);
    }

    // One printed row: what each element prints.
    struct Printed {
        QString oneLine, upperLine, lowerLine;
    };
    Printed print(const QString &value)
    {
        Printed printed{value, value, value};
        fitTwoLineCell(oneLine, printed.oneLine, FittedLineRole::OneLine, widthPx, box);
        fitTwoLineCell(upperLine, printed.upperLine, FittedLineRole::UpperLine, widthPx, box);
        fitTwoLineCell(lowerLine, printed.lowerLine, FittedLineRole::LowerLine, widthPx, box);
        return printed;
    }

    int widthPx;
    MeasuringBox box;
    qr::DataText oneLine, upperLine, lowerLine;
};

TEST(TwoLineCellFitting, ShowsAValueOnOneLineOrOnTwo)
{
    const struct {
        int widthPx;
        QString value;
        QString oneLine, upperLine, lowerLine;
    } cases[] = {
        {BusinessTypePx, QStringLiteral("开户"), QStringLiteral("开户"), {}, {}},
        {BusinessTypePx, QStringLiteral("0000000000."), QStringLiteral("0000000000."), {}, {}},
        {StatementAgencyPx, QStringLiteral("0000000000."), {}, QStringLiteral("0000000000"),
         QStringLiteral(".")},
        {StatementAgencyPx, QStringLiteral("天天基金网"), QStringLiteral("天天基金网"), {}, {}},
        {ConfirmationAgencyPx, QStringLiteral("天天基金网"), {}, QStringLiteral("天天基金"),
         QStringLiteral("网")},
        {ConfirmationAgencyPx, QStringLiteral("Fund Agency"), {}, QStringLiteral("Fund "),
         QStringLiteral("Agency")},
        // The third line is lost.
        {ConfirmationAgencyPx, QStringLiteral("中国工商银行股份有限公司"), {},
         QStringLiteral("中国工商"), QStringLiteral("银行股份")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toStdString() + " in " + std::to_string(c.widthPx) + " px");
        FittedCell cell(c.widthPx);
        const FittedCell::Printed printed = cell.print(c.value);
        const std::pair<const qr::DataText &, QString> elements[] = {
            {cell.oneLine, printed.oneLine},
            {cell.upperLine, printed.upperLine},
            {cell.lowerLine, printed.lowerLine},
        };
        const QString expected[] = {c.oneLine, c.upperLine, c.lowerLine};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(elements[i].second, expected[i]) << "element " << i;
            EXPECT_DOUBLE_EQ(elements[i].first.width,
                             expected[i].isEmpty() ? 0 : tenthsOfMillimetre(c.widthPx))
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
    for (const int widthPx : {BusinessTypePx, ConfirmationAgencyPx, StatementAgencyPx}) {
        FittedCell cell(widthPx);
        for (const QString &value : values) {
            const FittedCell::Printed printed = cell.print(value);
            EXPECT_EQ(printed.oneLine + printed.upperLine + printed.lowerLine, value)
                << value.toStdString() << " in " << widthPx << " px";
        }
    }
}

TEST(TwoLineCellFitting, EachRowStartsFromTheTemplateWidth)
{
    FittedCell cell(ConfirmationAgencyPx);
    const double templateWidth = tenthsOfMillimetre(ConfirmationAgencyPx);

    cell.print(QStringLiteral("天天基金网"));
    ASSERT_EQ(cell.oneLine.width, 0);
    const FittedCell::Printed oneLineRow = cell.print(QStringLiteral("开户"));
    EXPECT_EQ(oneLineRow.oneLine, QStringLiteral("开户"));
    EXPECT_DOUBLE_EQ(cell.oneLine.width, templateWidth);

    ASSERT_EQ(cell.upperLine.width, 0);
    ASSERT_EQ(cell.lowerLine.width, 0);
    cell.print(QStringLiteral("天天基金网"));
    EXPECT_DOUBLE_EQ(cell.upperLine.width, templateWidth);
    EXPECT_DOUBLE_EQ(cell.lowerLine.width, templateWidth);
}

} // namespace
