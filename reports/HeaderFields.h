#pragma once

#include <QString>

struct BillData;

// The header fields the documents show, by number.
namespace HeaderField {
constexpr int InvestorName = 4;
// The back office pads the address with blanks.
constexpr int Address = 5;
constexpr int Postcode = 6;
} // namespace HeaderField

// Header field `number` as the documents print it: the address without blanks.
QString shownHeaderField(const BillData &data, int number);

// Every U+0020 removed; other characters, the ideographic space included, stay.
QString withoutBlanks(const QString &text);
