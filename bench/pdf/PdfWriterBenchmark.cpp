// The one-page statement of the examples, built and written as PDF in the
// process: the layout alone, the PDF alone, and both, as a worker of the
// batch makes each document.

#include "DocumentWriter.h"
#include "app/Production.h"
#include "billdata/BillDataFile.h"
#include "documents/BillLayout.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Loads the example statement file with a comma separator and a double-quote quote mark, and pairs
// it with a default service contact.
BillDocument exampleStatement()
{
    return {DocumentKind::Statement,
            readBillData(BillDataFile::load(QFile::encodeName(QStringLiteral(STATEMENT_EXAMPLE))), QStringLiteral(","),
                         QStringLiteral("\"")),
            ServiceContact()};
}

void BM_StatementLayout(benchmark::State &state)
{
    // Built once, before the loop, so that reading the bill data file is never part of the timed
    // work.
    const BillDocument statement = exampleStatement();
    for (auto _ : state)
        benchmark::DoNotOptimize(layOut(statement));
}

void BM_StatementPdfFromLayout(benchmark::State &state)
{
    const BillDocument statement = exampleStatement();
    // Laid out once here, so that each iteration times only the writing of the pages into memory.
    const report::PageLayout layout = layOut(statement);
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = writePages(documentSession(), layout, documentInfo(statement), ToMemory{}).pdf.size();
    // Reports the size of the PDF written by the last iteration.
    state.counters["pdf_KiB"] = double(bytes) / 1024;
}

void BM_StatementLayoutAndPdf(benchmark::State &state)
{
    const BillDocument statement = exampleStatement();
    for (auto _ : state)
        benchmark::DoNotOptimize(produce(documentSession(), statement, ToMemory{}));
}

} // namespace

BENCHMARK(BM_StatementLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementPdfFromLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementLayoutAndPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Set before the application object is built, because Qt picks its platform plugin then; this
    // lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Reads the benchmark's own flags from the arguments.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
