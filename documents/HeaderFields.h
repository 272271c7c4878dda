#pragma once

#include <QString>

struct BillData;

// The header field of the address, which the back office pads with blanks.
constexpr int AddressField = 5;

// Header field `number` as the documents print it: the address without blanks.
QString shownHeaderField(const BillData &data, int number);

// Every U+0020 removed; other characters, the ideographic space included, stay.
QString withoutBlanks(const QString &text);
