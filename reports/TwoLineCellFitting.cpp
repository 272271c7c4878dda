#include "TwoLineCellFitting.h"

#include "MeasuringBox.h"

#include "platform/quickreport/ControlCharacters.h"

#include <optional>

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
std::optional<int> printedLine(qr::FittedLine line, int lineCount)
{
    const bool oneLine = lineCount == 1;
    switch (line) {
    case qr::FittedLine::None:
        break;
    case qr::FittedLine::OneLine:
        return oneLine ? std::optional(0) : std::nullopt;
    case qr::FittedLine::UpperLine:
        return oneLine ? std::nullopt : std::optional(0);
    case qr::FittedLine::LowerLine:
        return oneLine ? std::nullopt : std::optional(1);
    }
    return std::nullopt;
}

} // namespace

qr::PrintedText fitTwoLineCell(const QString &value, qr::FittedLine line, double cellWidth)
{
    MeasuringBox box;
    box.setWidth(pixels(cellWidth) + BoxWiderThanElementPx);
    // Measured as it is drawn.
    box.addLine(qr::withControlsAsBlanks(value));
    if (const std::optional<int> printed = printedLine(line, box.lineCount()))
        return {box.line(*printed), cellWidth};
    return {QString(), 0.0};
}
