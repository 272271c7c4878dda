/*
 * Copies a bundled example to a given path with its second line replaced, for runs that delete
 * their input; a missing example writes nothing.
 */
#include "ExampleCopy.h"

#include <QFile>

void copyExample(const char *name, const QString &path, const QByteArray &outputLine)
{
    QFile example(QStringLiteral(BILLPRINT_EXAMPLES "/%1.txt").arg(QLatin1StringView(name)));
    if (!example.open(QIODevice::ReadOnly))
        return;
    QList<QByteArray> lines = example.readAll().split('\n');
    lines[1] = outputLine + '\r';
    QFile copy(path);
    if (copy.open(QIODevice::WriteOnly))
        copy.write(lines.join('\n'));
}
