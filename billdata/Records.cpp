/*
 * Reads a record line's type from its second character and finds the header record by it.
 */
#include "Records.h"

namespace Records {

QChar recordType(const QString &line)
{
    // A shorter line gives a null QChar, which matches no record type.
    return line.size() >= 2 ? line.at(1) : QChar();
}

std::optional<int> findHeaderLine(const QStringList &lines, int first)
{
    for (qsizetype i = first; i < lines.size(); ++i) {
        if (recordType(lines.at(i)) == u'1')
            return int(i);
    }
    return std::nullopt;
}

} // namespace Records
