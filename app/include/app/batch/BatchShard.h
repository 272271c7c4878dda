#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

// One of N shards of a batch (--shard K/N), so that N runs over one shared
// folder or list split the work without talking to each other. An input is in
// shard K when the FNV-1a 64 hash of its base name without extension, as
// bytes, is K modulo N: the same in every process and on every machine
// (unlike qHash, which is seeded per process), and inputs that would write
// the same PDF file ("a.txt", "a.dat") are in one shard.
struct BatchShard {
    static constexpr int MaxCount = 10000;

    int index = 0;
    int count = 1; // the whole batch

    // "K/N" with 0 <= K < N <= MaxCount, in decimal digits; nothing otherwise.
    static std::optional<BatchShard> parse(QByteArrayView text);

    bool takes(const QByteArray &inputPath) const;
};

// FNV-1a, 64 bits: offset basis 14695981039346656037, prime 1099511628211.
std::uint64_t fnv1a64(QByteArrayView bytes);
