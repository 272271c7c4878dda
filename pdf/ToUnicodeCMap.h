#pragma once

#include <QByteArray>

#include <map>
#include <string>

namespace pdf {

// The /ToUnicode CMap of a composite font: each two-byte code to the characters
// it was drawn for, so that copying and searching give back the text.
QByteArray toUnicodeCMap(const std::map<quint32, std::u32string> &charactersOfCode);

} // namespace pdf
