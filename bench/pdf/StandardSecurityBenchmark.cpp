// What encrypting a document costs: the keys of one document (four password
// hashes), one password hash alone (the user password's, and the owner
// password's, which hashes /U with it), and the streams of a 30 to 60 KiB PDF.

#include "PasswordHash.h"
#include "StandardSecurity.h"

#include <QByteArray>
#include <QList>

#include <benchmark/benchmark.h>

namespace {

void BM_DocumentKeys(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pdf::StandardSecurity("10000X"));
}

// A password of the given length, with /U or without; the rounds a hash
// takes depend on its salt, which is the same in every iteration.
void BM_PasswordHash(benchmark::State &state)
{
    const QByteArray password(state.range(0), '7');
    const QByteArray salt(8, '\x5a');
    const QByteArray userEntry(state.range(1), '\x5a');
    for (auto _ : state)
        benchmark::DoNotOptimize(pdf::passwordHash(password, salt, userEntry));
}

// A page's content, its fonts and their maps come to about 16 streams; what
// they hold makes no difference to AES.
void BM_DocumentStreams(benchmark::State &state)
{
    const qsizetype documentBytes = state.range(0) * 1024;
    constexpr int Streams = 16;
    const QList<QByteArray> streams(Streams, QByteArray(documentBytes / Streams, '\x5a'));
    const pdf::StandardSecurity security("10000X");
    for (auto _ : state) {
        for (const QByteArray &stream : streams)
            benchmark::DoNotOptimize(security.encrypted(stream));
    }
    state.SetBytesProcessed(state.iterations() * documentBytes);
}

} // namespace

BENCHMARK(BM_DocumentKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasswordHash)->ArgNames({"password", "u"})->Args({6, 0})->Args({16, 48})->Args({32, 48})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DocumentStreams)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
