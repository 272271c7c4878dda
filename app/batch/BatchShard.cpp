/*
 * Parses a "K/N" shard and picks the inputs a shard takes by hashing each input's base name
 * without extension. Runs given the same N split any set of inputs the same way, whatever their
 * folders or order.
 */
#include "app/batch/BatchShard.h"

#include "platform/FileNames.h"

namespace {

// A decimal number of digits only (no sign, no blanks), at most `max`.
std::optional<int> decimalUpTo(QByteArrayView digits, int max)
{
    if (digits.isEmpty())
        return std::nullopt;
    // Checking after each digit keeps the value bounded, and leading zeros pass: "007" is 7.
    long long value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + (digit - '0');
        if (value > max)
            return std::nullopt;
    }
    return int(value);
}

} // namespace

std::uint64_t fnv1a64(QByteArrayView bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    // Each byte is XORed in and then multiplied, with unsigned wraparound modulo 2^64.
    for (const char byte : bytes) {
        hash ^= std::uint8_t(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::optional<BatchShard> BatchShard::parse(QByteArrayView text)
{
    const qsizetype slash = text.indexOf('/');
    if (slash < 0)
        return std::nullopt;
    const std::optional<int> index = decimalUpTo(text.first(slash), MaxCount);
    const std::optional<int> count = decimalUpTo(text.sliced(slash + 1), MaxCount);
    // The index must be below the count, so "0/0" and "3/3" are refused and N is at least 1.
    if (!index || !count || *index >= *count)
        return std::nullopt;
    return BatchShard{*index, *count};
}

bool BatchShard::takes(const QByteArray &inputPath) const
{
    // Inputs with the same base name, and so the same PDF name, always fall into the same shard.
    return fnv1a64(FileNames::baseNameWithoutExtensionOf(inputPath)) % std::uint64_t(count) == std::uint64_t(index);
}
