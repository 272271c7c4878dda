#pragma once

#include "platform/quickreport/LayoutSource.h"
#include "platform/quickreport/ReportElements.h"

#include <QString>

// What the element for `line` of a fitted cell prints of `value`, with the cell
// `cellWidth` wide (tenths of a millimetre): the whole value on the one-line
// element when the measuring box shows it on one line, else its first two lines
// on the upper and lower elements; a third line and beyond are dropped. An
// element that prints nothing is zero wide, so that not even its white
// background covers its neighbours.
qr::PrintedText fitTwoLineCell(const QString &value, qr::FittedLine line, double cellWidth);
