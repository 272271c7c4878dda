#pragma once

#include <QByteArray>
#include <QString>

namespace pdf {

// Appends `value` with at most three decimals and no trailing zeros: the same
// number always gives the same bytes.
void appendNumber(QByteArray &out, double value);
// A text string (titles, the document information) as UTF-16BE in hex.
QByteArray textString(const QString &text);
// A two-byte character code of a composite font, as it goes into a string.
void appendCode(QByteArray &out, quint32 code);

} // namespace pdf
