#pragma once

#include "report/Elements.h"

#include <QFont>

#include <functional>

namespace report {

// The font that draws a template's FontSpec, on any paint device. Whoever
// lays a template out decides it (a template may name a family that stands
// for others), and its outputs draw the layout with the same choice, or the
// texts would not fit the places measured for them.
using FontChoice = std::function<QFont(const FontSpec &)>;

} // namespace report
