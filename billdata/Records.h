#pragma once

#include <QChar>
#include <QString>

class Memo;

namespace Records {

// The record type of a record line: its character 2, or a null QChar.
QChar recordType(const QString &line);

// Index of the first line from `first` to `last` (inclusive) whose record type
// is "1", or `current` when there is none.
int findHeaderLine(const Memo &lines, int first, int last, int current);

} // namespace Records
