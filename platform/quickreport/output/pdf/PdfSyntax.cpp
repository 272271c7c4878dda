/*
 * Writes numbers, UTF-16 text strings and two-byte codes in PDF syntax.
 */
#include "PdfSyntax.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qr::pdf {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

void appendHex16(QByteArray &out, quint32 value)
{
    const char digits[4] = {hexDigits[(value >> 12) & 0xF], hexDigits[(value >> 8) & 0xF],
                            hexDigits[(value >> 4) & 0xF], hexDigits[value & 0xF]};
    out.append(digits, 4);
}

} // namespace

void appendNumber(QByteArray &out, double value)
{
    // Readers take numbers far beyond any page, but not infinities or "-0".
    constexpr double limit = 1e9;
    // Rounds to three decimals and drops trailing zeros and a bare point: 12.3456 gives "12.346"
    // and 2.5 gives "2.5". Both -0.0001, which rounds to -0, and NaN give "0".
    double rounded = std::round(std::clamp(value, -limit, limit) * 1000) / 1000;
    if (rounded == 0 || std::isnan(rounded))
        rounded = 0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
    char *end = result.ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    out.append(buffer, end - buffer);
}

QByteArray textString(const QString &text)
{
    // A hex string of UTF-16 units behind the FEFF byte-order mark; a character outside the BMP
    // comes out as its two surrogate units.
    QByteArray out("<FEFF");
    for (const QChar unit : text)
        appendHex16(out, unit.unicode());
    out.append('>');
    return out;
}

void appendCode(QByteArray &out, quint32 code)
{
    appendHex16(out, code);
}

} // namespace qr::pdf
