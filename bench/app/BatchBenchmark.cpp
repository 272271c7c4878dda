// The batch mode as the operators run it at quarter end: a folder of statement
// files (one- and two-page documents, alternating, each of an investor of its
// own), the real binary, two workers, PDF files. Documents per second and the
// peak resident memory of the process; beside it the same documents made one
// process per file, two processes at a time; and a batch of investors whose
// names only the fallback face can draw; and the first batch with each PDF
// under its investor's password (--encrypt). The CPU time per document says
// what the machine could do when other work shares it.

#include "ProgramRuns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// Transaction rows that fill one page and that spill onto a second.
constexpr int OnePageRows = 1;
constexpr int TwoPageRows = 20;

QByteArray statementFile(const QTemporaryDir &directory, int index)
{
    return QFile::encodeName(directory.filePath(QStringLiteral("in/bill-%1.txt").arg(index, 5, 10, QLatin1Char('0'))));
}

// Writes the statement files, each of an investor of its own, timed out.
void writeStatements(const QTemporaryDir &directory, int count,
                     NameCharacters characters = NameCharacters::Common)
{
    for (int i = 0; i < count; ++i)
        writeFile(statementFile(directory, i), statementBillData(i % 2 == 0 ? OnePageRows : TwoPageRows, i, characters));
}

struct Folders {
    QTemporaryDir directory;
    QByteArray in = QFile::encodeName(directory.filePath(QStringLiteral("in")));
    QByteArray out = QFile::encodeName(directory.filePath(QStringLiteral("out")));
    Folders()
    {
        QDir(directory.path()).mkpath(QStringLiteral("in"));
        QDir(directory.path()).mkpath(QStringLiteral("out"));
    }
};

enum class Encryption { None, InvestorPassword };

void batchToPdf(benchmark::State &state, NameCharacters characters, Encryption encryption = Encryption::None)
{
    const int files = int(state.range(0));
    Folders folders;
    long peakKiB = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        writeStatements(folders.directory, files, characters);
        const auto start = std::chrono::steady_clock::now();
        QByteArrayList arguments = {"--batch", "field separator,", "quote mark is:@", "--pdf-dir", folders.out,
                                    "--jobs", "2", folders.in};
        if (encryption == Encryption::InvestorPassword)
            arguments << "--encrypt";
        const ProgramExit exit = runProgram(arguments);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        if (exit.status != 0) {
            state.SkipWithError("the batch failed");
            break;
        }
        peakKiB = std::max(peakKiB, exit.peakRssKiB);
        cpuSeconds += exit.cpuSeconds;
    }
    const double documents = double(files) * double(state.iterations());
    state.counters["documents_per_s"] = documents / seconds;
    state.counters["cpu_ms_per_document"] = cpuSeconds * 1000 / documents;
    state.counters["peak_MiB"] = double(peakKiB) / 1024.0;
}

void BM_BatchToPdf(benchmark::State &state)
{
    batchToPdf(state, NameCharacters::Common);
}

// Each investor's name in characters only the fallback face draws: a subset
// of that face in every document.
void BM_BatchToPdfOfRareNames(benchmark::State &state)
{
    batchToPdf(state, NameCharacters::Rare);
}

// Each PDF under its investor's password: the last six characters of the
// identity number, every investor's own.
void BM_BatchToEncryptedPdf(benchmark::State &state)
{
    batchToPdf(state, NameCharacters::Common, Encryption::InvestorPassword);
}

void BM_OneProcessPerFile(benchmark::State &state)
{
    const int files = int(state.range(0));
    Folders folders;
    double seconds = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        writeStatements(folders.directory, files);
        const auto start = std::chrono::steady_clock::now();
        bool failed = false;
        // Two at a time, one per core, as a caller starting processes would.
        for (int i = 0; i < files; i += 2) {
            int pids[2] = {0, 0};
            for (int j = 0; j < 2 && i + j < files; ++j)
                pids[j] = startProgram({statementFile(folders.directory, i + j), "field separator,", "quote mark is:@",
                                        "--pdf", folders.out + "/bill-" + QByteArray::number(i + j) + ".pdf"});
            for (int pid : pids) {
                if (pid == 0)
                    continue;
                const ProgramExit exit = waitForProgram(pid);
                failed |= exit.status != 0;
                cpuSeconds += exit.cpuSeconds;
            }
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        if (failed) {
            state.SkipWithError("a run failed");
            break;
        }
    }
    const double documents = double(files) * double(state.iterations());
    state.counters["documents_per_s"] = documents / seconds;
    state.counters["cpu_ms_per_document"] = cpuSeconds * 1000 / documents;
}

// Five batches of 1,000 documents: their mean, median and spread.
void fiveBatchesOf1000(benchmark::internal::Benchmark *batches)
{
    batches->Arg(1000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_BatchToPdf)->Apply(fiveBatchesOf1000);
BENCHMARK(BM_BatchToEncryptedPdf)->Apply(fiveBatchesOf1000);
// Memory must not grow with the number of files.
BENCHMARK(BM_BatchToPdf)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BatchToPdfOfRareNames)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OneProcessPerFile)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
