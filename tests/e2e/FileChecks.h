#pragma once

#include <QByteArray>
#include <QString>

// What a test looks at in the files a run of the program leaves.

// The file's bytes; empty when it cannot be read.
QByteArray contentOf(const QString &path);
// Whether anything is at `path`, a symlink that leads nowhere included.
bool existsAt(const QString &path);
