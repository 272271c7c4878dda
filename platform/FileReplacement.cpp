#include "FileReplacement.h"

#include "Exception.h"

#include <QSaveFile>

void replaceFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Bytes written straight through, so that a full disk shows at the write
    // that meets it; commit() then syncs, closes and renames, and removes the
    // new file when anything failed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write file %1: %2").arg(path, file.errorString()));
}
