#pragma once

// The input both fuzz targets share: argument 2, a line feed, argument 3, a
// line feed, then the bytes of the bill data file.

#include "app/CommandLine.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <string>

struct FuzzInput {
    CommandLine commandLine; // as parsed from the three arguments and `options`
    QByteArray fileBytes;
};

inline FuzzInput fuzzInput(const uint8_t *data, size_t size, const char *option = nullptr)
{
    QByteArrayView input(data, qsizetype(size));
    const auto takeLine = [&input] {
        const qsizetype end = input.indexOf('\n');
        const QByteArrayView line = end < 0 ? input : input.first(end);
        input = end < 0 ? QByteArrayView() : input.sliced(end + 1);
        return std::string(line.data(), size_t(line.size()));
    };
    const std::string argument2 = takeLine();
    const std::string argument3 = takeLine();
    const char *argv[] = {"BillPrintQZMW", "bill.txt", argument2.c_str(), argument3.c_str(), option};
    return {CommandLine::parse(option ? 5 : 4, argv), input.toByteArray()};
}

// A failed check: libFuzzer reports the input that led to it.
inline void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}
