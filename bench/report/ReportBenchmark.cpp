#include "DocumentWriter.h"
#include "TableSource.h"

#include "app/Production.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {

// A statement-like table: ten cells of a row band 13.5 mm high, about twenty
// rows to a page.
std::vector<QStringList> rowsTable(int rowCount)
{
    std::vector<QStringList> rows;
    rows.reserve(rowCount);
    for (int row = 1; row <= rowCount; ++row) {
        QStringList values;
        values << QStringLiteral("2024-01-%1").arg(row % 28 + 1, 2, 10, QLatin1Char('0'))
               << QStringLiteral("申购") << QStringLiteral("汐岚明川稳健%1号").arg(row % 7)
               << QStringLiteral("前端") << QStringLiteral("%1.00").arg(row * 100)
               << QStringLiteral("1.0234") << QStringLiteral("%1.27").arg(row * 97)
               << QStringLiteral("12.50") << QStringLiteral("直销中心") << QStringLiteral("红利再投资");
        rows.push_back(values);
    }
    return rows;
}

void reportPeakMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024; // ru_maxrss is in kB
}

// Layout alone: what grows with the rows.
void BM_Build(benchmark::State &state)
{
    TableReport report(QStringLiteral(REPORT_BENCH_TEMPLATE));
    report.source.tables["rows"] = rowsTable(int(state.range(0)));
    std::size_t pages = 0;
    for (auto _ : state)
        pages = report.build().pages.size();
    state.counters["pages"] = double(pages);
    state.SetComplexityN(state.range(0));
}

// Layout and painting into a PDF file, as an export does.
void BM_BuildAndPaintPdf(benchmark::State &state)
{
    TableReport report(QStringLiteral(REPORT_BENCH_TEMPLATE));
    report.source.tables["rows"] = rowsTable(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.pdf"));
    for (auto _ : state)
        writePages(documentSession(), report.build(), {report.reportTemplate.title}, ToPdfFile{QFile::encodeName(path)});
    state.counters["pdf_kB"] = double(QFileInfo(path).size()) / 1024;
    reportPeakMemory(state);
}

} // namespace

BENCHMARK(BM_Build)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_BuildAndPaintPdf)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Text is laid out with real fonts, which needs a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
