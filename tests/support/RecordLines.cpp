/*
 * Builds quoted bill data lines; recordWith places the type and the numbered values among empty
 * fields.
 */
#include "RecordLines.h"

QString record(const QStringList &fields, const QString &separator, const QString &quoteMark)
{
    return quoteMark + fields.join(quoteMark + separator + quoteMark) + quoteMark;
}

QString recordWith(const QString &type, int fieldCount, const std::map<int, QString> &values)
{
    QStringList fields(fieldCount);
    fields[0] = type;
    for (const auto &[number, value] : values)
        fields[number - 1] = value;
    return record(fields);
}
