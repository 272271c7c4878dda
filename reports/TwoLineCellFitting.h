#pragma once

#include <QString>

class MeasuringBox;
namespace qr { class DataText; }

// A fitted cell shows a value that may be too wide for it with three stacked
// data texts: the whole value on one line, or its first two lines as the box
// breaks them (a third line and beyond are dropped).
enum class FittedLineRole { OneLine, UpperLine, LowerLine };

// The OnPrint work of one element of a fitted cell: resets the element to its
// template width `templateWidth` (tenths of a millimetre), measures `value` in
// `box` at that width and leaves in `value` what the element prints. An element
// that prints nothing is made zero wide.
void fitTwoLineCell(qr::DataText &element, QString &value, FittedLineRole role,
                    double templateWidth, MeasuringBox &box);
