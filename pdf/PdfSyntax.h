#pragma once

#include <QByteArray>

namespace pdf {

// Appends `value` with at most three decimals and no trailing zeros: the same
// number always gives the same bytes.
void appendNumber(QByteArray &out, double value);
// A two-byte character code of a composite font, as it goes into a string.
void appendCode(QByteArray &out, quint32 code);

} // namespace pdf
