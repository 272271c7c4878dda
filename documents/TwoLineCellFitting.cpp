#include "TwoLineCellFitting.h"

#include "MeasuringBox.h"

#include "report/ControlCharacters.h"

#include <map>

namespace {

// The box is this much wider than the element it measures for, so that its
// text area comes out 3 px narrower than the element.
constexpr int BoxWiderThanElementPx = 18;

// Element widths are kept in tenths of a millimetre; the box counts pixels at
// 96 dpi.
int pixels(double tenthsOfMillimetre)
{
    return qRound(tenthsOfMillimetre * 96 / 254);
}

// The line of the box that the element for `line` prints, if any. A value of
// one line is the box's line 0 itself.
std::optional<int> printedLine(FittedLine line, int lineCount)
{
    const bool oneLine = lineCount == 1;
    switch (line) {
    case FittedLine::OneLine:
        return oneLine ? std::optional(0) : std::nullopt;
    case FittedLine::UpperLine:
        return oneLine ? std::nullopt : std::optional(0);
    case FittedLine::LowerLine:
        return oneLine ? std::nullopt : std::optional(1);
    }
    return std::nullopt;
}

} // namespace

std::optional<FittedLine> fittedLineOf(const QString &role)
{
    static const std::map<QString, FittedLine> lines{
        {QStringLiteral("oneLine"), FittedLine::OneLine},
        {QStringLiteral("upperLine"), FittedLine::UpperLine},
        {QStringLiteral("lowerLine"), FittedLine::LowerLine},
    };
    const auto found = lines.find(role);
    return found == lines.end() ? std::nullopt : std::optional(found->second);
}

report::PrintedText fitTwoLineCell(const QString &value, FittedLine line, double cellWidth)
{
    MeasuringBox box;
    box.setWidth(pixels(cellWidth) + BoxWiderThanElementPx);
    // Measured as it is drawn.
    box.addLine(report::withControlsAsBlanks(value));
    if (const std::optional<int> printed = printedLine(line, box.lineCount()))
        return {box.line(*printed), cellWidth};
    return {QString(), 0.0};
}
