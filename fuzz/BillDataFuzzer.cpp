// Input: see FuzzInput.h. Everything a run does with it up to the built
// tables must neither crash nor trip a sanitizer, and the inspection output must be
// valid JSON whose table cells fit their columns.

#include "FuzzInput.h"
#include "app/DumpCommand.h"
#include "billdata/BillDataFile.h"
#include "billdata/BillData.h"
#include "platform/AnsiCodePage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void checkTable(const QJsonValue &table)
{
    require(table.isArray());
    for (const QJsonValue &row : table.toArray()) {
        require(row.toArray().size() == DetailTable::ColumnCount);
        for (const QJsonValue &cell : row.toArray())
            require(AnsiCodePage::encode(cell.toString()).size() <= DetailTable::ColumnBytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input = fuzzInput(data, size, "--dump");
    const CommandLine &commandLine = input.commandLine;
    require(commandLine.fieldSeparator.size() == 1 && commandLine.quoteMark.size() == 1);

    const QStringList lines = BillDataFile::splitLines(input.fileBytes);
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
