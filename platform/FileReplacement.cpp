#include "FileReplacement.h"

#include "Exception.h"

#include <QSaveFile>

namespace {

// A write that meets a full disk may first write part of its bytes; the next
// one then says why.
bool writeAll(QSaveFile &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

} // namespace

void replaceFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Bytes written straight through, so that a full disk shows at the write
    // that meets it; commit() then syncs, closes and renames, and removes the
    // new file when anything failed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, bytes) || !file.commit())
        throw Exception(QStringLiteral("Cannot write file %1: %2").arg(path, file.errorString()));
}
