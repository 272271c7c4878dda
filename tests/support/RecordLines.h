#pragma once

#include <QString>
#include <QStringList>

#include <map>

// Record lines of a bill data file as the caller writes them: each field
// between quote marks, fields separated by the separator.
QString record(const QStringList &fields, const QString &separator = QStringLiteral(","),
               const QString &quoteMark = QStringLiteral("\""));

// A record of `fieldCount` fields: field 1 is `type`, the fields in `values` by
// number, every other field empty.
QString recordWith(const QString &type, int fieldCount, const std::map<int, QString> &values);
