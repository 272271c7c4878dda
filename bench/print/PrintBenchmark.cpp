// Time from the call to the job accepted by CUPS, to the printed PDF written by
// the queue, and to a PDF file written by the program itself, for a one-page
// report. Needs the services of scripts/test-services.sh (CUPS_SERVER).
#include "DocumentWriter.h"
#include "errors/Error.h"
#include "TableSource.h"
#include "app/Printing.h"
#include "app/Production.h"
#include "preview/QtPlatformChoice.h"
#include "PrintServices.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace printservices;

namespace {

const TableReport &onePageReport()
{
    static const TableReport report(QStringLiteral(ONE_PAGE_REPORT));
    return report;
}

// Prints to the default printer; false when that failed.
bool print(benchmark::State &state)
{
    try {
        printPages(documentSession(), [] { return onePageReport().build(); }, {onePageReport().reportTemplate.title}, QString());
        return true;
    } catch (const Error &error) {
        state.SkipWithError(qPrintable(error.message()));
        return false;
    }
}

bool waitForNewestJob(benchmark::State &state)
{
    if (waitUntilDone(fileQueue, newestJobId(fileQueue)).state == JobState::Completed)
        return true;
    state.SkipWithError("the print job did not complete");
    return false;
}

// Until print() returns: the job has been handed to CUPS and accepted.
void PrintUntilAccepted(benchmark::State &state)
{
    for (auto _ : state) {
        if (!print(state))
            break;
        state.PauseTiming();
        // so that the queue's filters do not run into the next print
        const bool done = waitForNewestJob(state);
        state.ResumeTiming();
        if (!done)
            break;
    }
}

// Until the file-device queue has written the printed PDF.
void PrintUntilPdfWritten(benchmark::State &state)
{
    for (auto _ : state) {
        if (!print(state) || !waitForNewestJob(state))
            break;
    }
}

void ExportPdf(benchmark::State &state)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state)
        writePages(documentSession(), onePageReport().build(), {onePageReport().reportTemplate.title}, ToPdfFile{QFile::encodeName(path)});
}

} // namespace

// The first print of a process also loads fonts and the printing plugin.
BENCHMARK(PrintUntilAccepted)->Name("FirstPrintUntilAccepted")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintUntilAccepted)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintUntilPdfWritten)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ExportPdf)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        std::fprintf(stderr, "Start the test CUPS server first: eval \"$(scripts/test-services.sh start)\"\n");
        return 1;
    }
    preview::chooseQtPlatformForDisplay();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
