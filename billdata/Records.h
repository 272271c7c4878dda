#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace Records {

// The record type of a record line: its character 2, or a null QChar.
QChar recordType(const QString &line);

// Index of the first line from `first` on whose record type is "1", if any.
std::optional<int> findHeaderLine(const QStringList &lines, int first);

} // namespace Records
