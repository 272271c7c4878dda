#pragma once

#include <QByteArrayView>
#include <QString>

// Writes `bytes` as the file at `path` in one piece: into a new file in the
// same folder, every write and the close checked, then renamed over the path.
// The path holds the old file or the whole new one; on failure (a full disk,
// a folder that cannot be written) nothing is left behind and the Exception
// says "Cannot write file <path>: <reason>". Safe to call from any thread.
void replaceFile(const QString &path, QByteArrayView bytes);
