// The one-page statement of the examples, built and written as PDF in the
// process: the layout alone, the PDF alone, and both, as a worker of the
// batch makes each document.

#include "billdata/BillDataFile.h"
#include "platform/quickreport/output/PdfExport.h"
#include "reports/BillDocument.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

class Statement {
public:
    Statement()
        : report_(DocumentKind::Statement,
                  readBillData(BillDataFile::load(QFile::encodeName(QStringLiteral(STATEMENT_EXAMPLE))),
                               QStringLiteral(","), QStringLiteral("\"")),
                  ServiceContact())
    {
    }

    qr::PageLayout build() { return report_.build(); }
    QString title() { return report_.title(); }

private:
    BillDocument report_;
};

void BM_StatementLayout(benchmark::State &state)
{
    Statement statement;
    for (auto _ : state)
        benchmark::DoNotOptimize(statement.build());
}

void BM_StatementPdfFromLayout(benchmark::State &state)
{
    Statement statement;
    const qr::PageLayout layout = statement.build();
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = qr::pdfDocument(layout, statement.title()).size();
    state.counters["pdf_KiB"] = double(bytes) / 1024;
}

void BM_StatementLayoutAndPdf(benchmark::State &state)
{
    Statement statement;
    for (auto _ : state)
        benchmark::DoNotOptimize(qr::pdfDocument(statement.build(), statement.title()));
}

} // namespace

BENCHMARK(BM_StatementLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementPdfFromLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementLayoutAndPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
