/*
 * Parses each non-empty line on its own, so a final line without a newline is still read.
 */
#include "ReportLines.h"

#include <QJsonDocument>

QList<QJsonObject> reportLinesIn(const QByteArray &reportContent)
{
    QList<QJsonObject> lines;
    for (const QByteArray &line : reportContent.split('\n')) {
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    }
    return lines;
}
