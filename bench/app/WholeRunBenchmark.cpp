// The whole program as the caller runs it: start, read a statement's bill
// data file, write the PDF, delete the file, end. Wall time per run and the
// peak resident memory of the process.

#include "ProgramRuns.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

void BM_WholeRunStatementToPdf(benchmark::State &state)
{
    QTemporaryDir directory;
    const QByteArray billData = statementBillData(int(state.range(0)));
    const QByteArray path = QFile::encodeName(directory.filePath(QStringLiteral("bill.txt")));
    const QByteArray pdf = QFile::encodeName(directory.filePath(QStringLiteral("out.pdf")));
    long peakKiB = 0;
    for (auto _ : state) {
        writeFile(path, billData);
        const auto start = std::chrono::steady_clock::now();
        const ProgramExit exit = runProgram({path, "field separator,", "quote mark is:@", "--pdf", pdf});
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (exit.status != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        peakKiB = std::max(peakKiB, exit.peakRssKiB);
    }
    state.counters["peak_MiB"] = double(peakKiB) / 1024.0;
}

} // namespace

BENCHMARK(BM_WholeRunStatementToPdf)
    ->Arg(1)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
