/*
 * Looks at what a run left on disk: the bytes of a file, or whether anything at all stands at a
 * path.
 */
#include "FileChecks.h"

#include <QFile>

#include <sys/stat.h>

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool existsAt(const QString &path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}
