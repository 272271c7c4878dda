// Input: argument 2, a line feed, argument 3, a line feed, then the bytes of
// the bill data file. Everything a run does with them up to the built tables
// must neither crash nor trip a sanitizer, and the inspection output must be
// valid JSON whose table cells fit their columns.

#include "app/CommandLine.h"
#include "app/DumpCommand.h"
#include "billdata/BillDataFile.h"
#include "billdata/DetailTables.h"
#include "platform/AnsiCodePage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Cuts the next line off `input`; the whole rest when there is no line feed.
std::string takeLine(QByteArrayView &input)
{
    const qsizetype end = input.indexOf('\n');
    const QByteArrayView line = end < 0 ? input : input.first(end);
    input = end < 0 ? QByteArrayView() : input.sliced(end + 1);
    return std::string(line.data(), size_t(line.size()));
}

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void checkTable(const QJsonValue &table)
{
    require(table.isArray());
    for (const QJsonValue &row : table.toArray()) {
        require(row.toArray().size() == DetailTableColumnCount);
        for (const QJsonValue &cell : row.toArray())
            require(AnsiCodePage::encode(cell.toString()).size() <= DetailTableColumnBytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArrayView input(data, qsizetype(size));
    const std::string argument2 = takeLine(input);
    const std::string argument3 = takeLine(input);
    const char *argv[] = {"BillPrintQZMW", "bill.txt", argument2.c_str(), argument3.c_str(),
                          "--dump"};
    const CommandLine commandLine = CommandLine::parse(5, argv);
    require(commandLine.fieldSeparator.size() == 1 && commandLine.quoteMark.size() == 1);

    const QStringList lines = BillDataFile::splitLines(input.toByteArray());
    const DumpCommand::Description description =
        DumpCommand::describe(lines, commandLine.fieldSeparator, commandLine.quoteMark);

    QJsonParseError parseError;
    const QJsonObject json = QJsonDocument::fromJson(description.json, &parseError).object();
    require(parseError.error == QJsonParseError::NoError);
    require(json.value("lineCount").toInt() == lines.size());
    require(json.value("error").isNull() == description.complete);
    checkTable(json.value("mdtTemp2"));
    checkTable(json.value("mdtTemp3"));
    return 0;
}
