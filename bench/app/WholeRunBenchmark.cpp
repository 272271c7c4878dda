// The whole program as the caller runs it: start, read a statement's bill
// data file, write the PDF, delete the file, end. Wall time per run and the
// peak resident memory of the process.

#include "RecordLines.h"
#include "platform/AnsiCodePage.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray statement(int transactionRows)
{
    QStringList header(16);
    header[0] = QStringLiteral("1");
    header[3] = QStringLiteral("林小雨");
    header[4] = QStringLiteral("上海市浦东新区世纪大道100号");
    header[5] = QStringLiteral("200120");
    header[6] = QStringLiteral("林小雨");
    header[9] = QStringLiteral("XL0001234567");
    QStringList lines = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("20240101"),
                         QStringLiteral("20240630"), record(header)};
    QStringList holding(13, QStringLiteral("1000.00"));
    holding[0] = QStringLiteral("2");
    holding[2] = QStringLiteral("汐岚明川稳健债券A");
    lines << record(holding);
    QStringList transaction(18, QStringLiteral("1000.00"));
    transaction[0] = QStringLiteral("3");
    transaction[6] = QStringLiteral("2024-03-15");
    transaction[9] = QStringLiteral("申购");
    transaction[11] = QStringLiteral("汐岚明川稳健债券A");
    transaction[17] = QStringLiteral("汐岚明川直销中心");
    for (int row = 0; row < transactionRows; ++row)
        lines << record(transaction);
    return AnsiCodePage::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Runs the program once; returns its peak resident set in KiB.
long runOnce(const QByteArray &path, const QByteArray &pdf)
{
    const pid_t child = fork();
    if (child == 0) {
        ::unsetenv("DISPLAY");
        execl(BILLPRINT_BINARY, BILLPRINT_BINARY, path.constData(), "field separator,", "quote mark is:@",
              "--pdf", pdf.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    wait4(child, &status, 0, &usage);
    return (WIFEXITED(status) && WEXITSTATUS(status) == 0) ? usage.ru_maxrss : -1;
}

void BM_WholeRunStatementToPdf(benchmark::State &state)
{
    QTemporaryDir directory;
    const QByteArray billData = statement(int(state.range(0)));
    const QByteArray path = QFile::encodeName(directory.filePath(QStringLiteral("bill.txt")));
    const QByteArray pdf = QFile::encodeName(directory.filePath(QStringLiteral("out.pdf")));
    long peakKiB = 0;
    for (auto _ : state) {
        QFile file(QFile::decodeName(path));
        file.open(QIODevice::WriteOnly);
        file.write(billData);
        file.close();
        const auto start = std::chrono::steady_clock::now();
        const long maxRss = runOnce(path, pdf);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (maxRss < 0) {
            state.SkipWithError("the program failed");
            break;
        }
        peakKiB = std::max(peakKiB, maxRss);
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
