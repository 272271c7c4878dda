/*
 * Formats numbers and two-byte codes as PDF syntax by hand, writing digits backwards from the end
 * of a small stack buffer.
 */
#include "PdfSyntax.h"

#include <algorithm>
#include <cmath>

namespace pdf {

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
    // Clamping keeps the product within long long; NaN passes through clamp and round, so it
    // becomes 0 on the next line.
    const double thousandths = std::round(std::clamp(value, -limit, limit) * 1000);
    long long whole = std::isnan(thousandths) ? 0 : static_cast<long long>(thousandths);
    char buffer[32];
    char *end = buffer + sizeof buffer;
    char *begin = end;
    const bool negative = whole < 0;
    whole = negative ? -whole : whole;
    // The decimals without trailing zeros, then the integer part.
    int decimals = int(whole % 1000);
    whole /= 1000;
    int places = 3;
    // E.g. 2.5 gives 2500: decimals 500 trim to 5 with one place, so "2.5"; -0.0004 rounds to -0,
    // whole 0, not negative, so "0".
    while (decimals != 0 && decimals % 10 == 0) {
        decimals /= 10;
        --places;
    }
    if (decimals != 0) {
        for (int n = 0; n < places; ++n, decimals /= 10)
            *--begin = char('0' + decimals % 10);
        *--begin = '.';
    }
    // A do-while, so that zero still writes one digit.
    do {
        *--begin = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative)
        *--begin = '-';
    out.append(begin, end - begin);
}

void appendCode(QByteArray &out, quint32 code)
{
    appendHex16(out, code);
}

} // namespace pdf
