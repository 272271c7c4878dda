#pragma once

#include <QByteArray>
#include <QByteArrayList>

// What the whole-program benchmarks share: the bill data they feed the real
// binary and a way to run it as the calling system does.

// Investors' names of common characters, or of characters beyond GB 2312,
// which only the fallback face (Noto Serif CJK SC) draws.
enum class NameCharacters { Common, Rare };

// A statement's bill data file in code page 936 with `transactionRows` rows,
// for investor number `investor`: each investor has a name, an address and
// an identity number (header field 14) of their own.
QByteArray statementBillData(int transactionRows, int investor = 0,
                             NameCharacters characters = NameCharacters::Common);

// Writes `bytes` to `path`; false when it cannot.
bool writeFile(const QByteArray &path, const QByteArray &bytes);

struct ProgramExit {
    int status = -1;      // the exit status; -1 when it did not exit normally
    long peakRssKiB = 0;  // the process's peak resident set
    double cpuSeconds = 0; // user and system time of the process
};

// Starts the program with `arguments`, without a display, and waits for it.
ProgramExit runProgram(const QByteArrayList &arguments);
// Starts it without waiting (-1: it could not be started); wait with
// waitForProgram.
int startProgram(const QByteArrayList &arguments);
ProgramExit waitForProgram(int pid);
