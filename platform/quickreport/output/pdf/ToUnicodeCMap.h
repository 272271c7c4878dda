#pragma once

#include <QByteArray>

#include <map>

namespace qr::pdf {

// The /ToUnicode CMap of a composite font: each two-byte code to the character
// it was drawn for, so that copying and searching give back the text.
QByteArray toUnicodeCMap(const std::map<quint32, char32_t> &characterOfCode);

} // namespace qr::pdf
