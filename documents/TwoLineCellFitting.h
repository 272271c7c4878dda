#pragma once

#include "report/LayoutSource.h"

#include <QString>

#include <optional>

// A fitted cell shows a value that may be too wide for it with three stacked
// data texts, each with the role of its line: the whole value on one line
// ("oneLine"), or its first two lines ("upperLine", "lowerLine").
enum class FittedLine { OneLine, UpperLine, LowerLine };

// The line a data text's role names, if it names one.
std::optional<FittedLine> fittedLineOf(const QString &role);

// What the element for `line` of a fitted cell prints of `value`, with the cell
// `cellWidth` wide (tenths of a millimetre): the whole value on the one-line
// element when the measuring box shows it on one line, else its first two lines
// on the upper and lower elements; a third line and beyond are dropped. An
// element that prints nothing is zero wide, so that not even its white
// background covers its neighbours.
report::PrintedText fitTwoLineCell(const QString &value, FittedLine line, double cellWidth);
