#include "DumpCommand.h"

#include "CommandLine.h"

#include "billdata/BillDataFile.h"
#include "billdata/DetailTables.h"
#include "billdata/FieldSplitter.h"
#include "billdata/Records.h"
#include "platform/Exception.h"
#include "platform/vcl/Memo.h"

#include <optional>
#include <ostream>

namespace DumpCommand {

namespace {

// The JSON is written here rather than with QJsonObject, which sorts its keys:
// the members come in the order of the file, and the header fields by number
// (QJsonObject would put field "10" before field "2").
QString jsonString(const QString &text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (const QChar character : text) {
        switch (character.unicode()) {
        case u'"': quoted += u"\\\""; break;
        case u'\\': quoted += u"\\\\"; break;
        case u'\n': quoted += u"\\n"; break;
        case u'\r': quoted += u"\\r"; break;
        case u'\t': quoted += u"\\t"; break;
        default:
            if (character.unicode() < 0x20)
                quoted += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QChar(u'0'));
            else
                quoted += character;
        }
    }
    quoted += u'"';
    return quoted;
}

QString jsonHeaderFields(const QString &headerLine, const QString &separator,
                         const QString &quoteMark)
{
    QStringList members;
    FieldSplitter::split(headerLine, separator, quoteMark, FieldSplitter::Mode::Header,
                         [&members](int fieldNumber, const QString &value) {
                             members.append(jsonString(QString::number(fieldNumber))
                                            + QStringLiteral(": ") + jsonString(value));
                         });
    return u'{' + members.join(u", ") + u'}';
}

// Rows in table order, each with every column, unstored ones as "".
QString jsonRows(const MemoryTable *table)
{
    if (!table || table->rowCount() == 0)
        return QStringLiteral("[]");
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList values;
        for (int k = 1; k <= DetailTableColumnCount; ++k)
            values.append(jsonString(table->value(row, DetailTableColumnName(k))));
        rows.append(QStringLiteral("    [") + values.join(u", ") + u']');
    }
    return QStringLiteral("[\n") + rows.join(u",\n") + QStringLiteral("\n  ]");
}

} // namespace

Description describe(const QStringList &lines, const QString &separator, const QString &quoteMark)
{
    Memo memo;
    memo.setLines(lines);
    const int lastRecordLine = memo.lineCount() - 1;

    // A run reads the header from line 0 when there is no header record.
    const int headerRecordLine =
        Records::findHeaderLine(memo, BillDataFile::FirstRecordLine, lastRecordLine, -1);
    const int headerLineIndex = headerRecordLine < 0 ? 0 : headerRecordLine;

    DetailTables tables;
    std::optional<QString> error;
    try {
        BuildDetailTables(tables, memo, BillDataFile::FirstRecordLine, lastRecordLine, separator,
                          quoteMark);
    } catch (const Exception &failure) {
        error = failure.message();
    }

    const auto member = [](const char *key, const QString &jsonValue) {
        return QStringLiteral("\"%1\": %2").arg(QLatin1StringView(key), jsonValue);
    };
    const QStringList members = {
        member("documentKind", jsonString(memo.line(BillDataFile::DocumentKindLine))),
        member("outputMode", jsonString(memo.line(BillDataFile::OutputModeLine))),
        member("periodBegin", jsonString(memo.line(BillDataFile::PeriodBeginLine))),
        member("periodEnd", jsonString(memo.line(BillDataFile::PeriodEndLine))),
        member("separator", jsonString(separator)),
        member("quoteMark", jsonString(quoteMark)),
        member("lineCount", QString::number(memo.lineCount())),
        member("headerLine", headerRecordLine < 0 ? QStringLiteral("null")
                                                  : QString::number(headerRecordLine)),
        member("header", jsonHeaderFields(memo.line(headerLineIndex), separator, quoteMark)),
        member("mdtTemp2", jsonRows(tables.mdtTemp2.get())),
        member("mdtTemp3", jsonRows(tables.mdtTemp3.get())),
        member("error", error ? jsonString(*error) : QStringLiteral("null")),
    };
    const QString json =
        QStringLiteral("{\n  ") + members.join(QStringLiteral(",\n  ")) + QStringLiteral("\n}\n");
    return {json.toUtf8(), !error.has_value()};
}

int run(const CommandLine &commandLine, std::ostream &out, std::ostream &err)
{
    QStringList lines;
    try {
        lines = BillDataFile::load(commandLine.dataFilePath);
    } catch (const Exception &failure) {
        err << failure.what() << '\n';
        return 1;
    }
    const Description description =
        describe(lines, commandLine.fieldSeparator, commandLine.quoteMark);
    out.write(description.json.constData(), description.json.size());
    return description.complete ? 0 : 1;
}

} // namespace DumpCommand
