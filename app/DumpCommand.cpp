#include "app/DumpCommand.h"

#include "app/CommandLine.h"

#include "billdata/BillData.h"
#include "billdata/BillDataFile.h"
#include "errors/Error.h"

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

QString jsonHeaderFields(const QStringList &fields)
{
    QStringList members;
    for (qsizetype i = 0; i < fields.size(); ++i)
        members.append(jsonString(QString::number(i + 1)) + QStringLiteral(": ") + jsonString(fields.at(i)));
    return u'{' + members.join(u", ") + u'}';
}

// Rows in table order, each with every column, unstored ones as "".
QString jsonRows(const DetailTable &table)
{
    if (table.rowCount() == 0)
        return QStringLiteral("[]");
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList values;
        for (int k = 1; k <= DetailTable::ColumnCount; ++k)
            values.append(jsonString(table.value(row, k)));
        rows.append(QStringLiteral("    [") + values.join(u", ") + u']');
    }
    return QStringLiteral("[\n") + rows.join(u",\n") + QStringLiteral("\n  ]");
}

} // namespace

Description describe(const QStringList &lines, const QString &separator, const QString &quoteMark)
{
    // A record that fails is named, and the rows read before it shown.
    BillData data;
    std::optional<QString> error;
    try {
        readBillData(lines, separator, quoteMark, data);
    } catch (const Error &failure) {
        error = failure.message();
    }

    const auto member = [](const char *key, const QString &jsonValue) {
        return QStringLiteral("\"%1\": %2").arg(QLatin1StringView(key), jsonValue);
    };
    const QStringList members = {
        member("documentKind", jsonString(data.documentKind)),
        member("outputMode", jsonString(data.outputMode)),
        member("periodBegin", jsonString(data.periodBegin)),
        member("periodEnd", jsonString(data.periodEnd)),
        member("separator", jsonString(separator)),
        member("quoteMark", jsonString(quoteMark)),
        member("lineCount", QString::number(lines.size())),
        member("headerLine", data.headerRecordLine ? QString::number(*data.headerRecordLine)
                                                   : QStringLiteral("null")),
        // A run reads the header from line 0 when there is no header record.
        member("header", jsonHeaderFields(data.headerFields)),
        member("mdtTemp2", jsonRows(data.holdings)),
        member("mdtTemp3", jsonRows(data.transactions)),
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
    } catch (const Error &failure) {
        err << failure.what() << '\n';
        return 1;
    }
    const Description description =
        describe(lines, commandLine.fieldSeparator, commandLine.quoteMark);
    out.write(description.json.constData(), description.json.size());
    return description.complete ? 0 : 1;
}

} // namespace DumpCommand
