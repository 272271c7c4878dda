#include "TwoLineCellFitting.h"

#include "platform/quickreport/ReportElements.h"
#include "platform/vcl/MeasuringBox.h"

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

// The line of the box that an element of `role` prints, if any. A value of one
// line is the box's line 0 itself.
std::optional<int> printedLine(FittedLineRole role, int lineCount)
{
    const bool oneLine = lineCount == 1;
    switch (role) {
    case FittedLineRole::OneLine:
        return oneLine ? std::optional(0) : std::nullopt;
    case FittedLineRole::UpperLine:
        return oneLine ? std::nullopt : std::optional(0);
    case FittedLineRole::LowerLine:
        return oneLine ? std::nullopt : std::optional(1);
    }
    return std::nullopt;
}

} // namespace

void fitTwoLineCell(qr::DataText &element, QString &value, FittedLineRole role,
                    double templateWidth, MeasuringBox &box)
{
    // The previous row may have left the element zero wide.
    element.width = templateWidth;

    box.setWidth(pixels(templateWidth) + BoxWiderThanElementPx);
    box.clear();
    box.addLine(value);

    if (const std::optional<int> line = printedLine(role, box.lineCount())) {
        value = box.line(*line);
    } else {
        // Zero wide, so that not even its white background covers the neighbours.
        value.clear();
        element.width = 0;
    }
}
