// Loading a bill data file and building what a report takes from it (header
// fields and both detail tables), for files of 1, 4 and 16 MiB. Target: under
// 20 ms for 1 MiB, growing linearly with the size.

#include "billdata/BillDataFile.h"
#include "billdata/BillData.h"
#include "platform/AnsiCodePage.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr qsizetype MiB = 1024 * 1024;

// A statement whose row records have 30 fields, Chinese fund names among dates
// and amounts, about 380 bytes each, alternating between the two tables.
QByteArray statementOfSize(qsizetype bytes)
{
    QByteArray file = AnsiCodePage::encode(QStringLiteral(
        "1\r\n0\r\n20240101\r\n20241231\r\n"
        "'1','张三','100080','北京市海淀区中关村大街1号','A0001','身份证','11010119900101','x'\r\n"));
    for (int row = 0; file.size() < bytes; ++row) {
        QStringList fields = {row % 2 == 0 ? QStringLiteral("'2'") : QStringLiteral("'3'")};
        for (int k = 2; k <= 30; ++k) {
            switch (k % 3) {
            case 0: fields.append(QStringLiteral("'汐岚明川稳健%1'").arg(row % 97)); break;
            case 1: fields.append(QStringLiteral("'2024%1'").arg(1000 + row % 1231)); break;
            default: fields.append(QStringLiteral("'%1.%2'").arg(row * k).arg(k, 2, 10, QChar(u'0')));
            }
        }
        file += AnsiCodePage::encode(fields.join(u',')) + "\r\n";
    }
    return file;
}

// Returns the number of table rows built.
int loadAndBuild(const QString &path)
{
    const QString separator = QStringLiteral(",");
    const QString quoteMark = QStringLiteral("'");
    const BillData data = readBillData(BillDataFile::load(QFile::encodeName(path)), separator, quoteMark);
    return data.holdings.rowCount() + data.transactions.rowCount();
}

void LoadAndBuildTables(benchmark::State &state)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("bill.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(statementOfSize(state.range(0) * MiB)) < 0) {
        state.SkipWithError("cannot write the bill data file");
        return;
    }
    file.close();

    int rows = 0;
    for (auto _ : state) {
        rows = loadAndBuild(file.fileName());
        // A run of the program starts with memory it has never touched. Giving
        // the freed memory back makes each iteration pay for that too, rather
        // than reuse what the previous one left, which depends on the size.
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["rows"] = rows;
}

BENCHMARK(LoadAndBuildTables)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
