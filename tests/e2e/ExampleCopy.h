#pragma once

#include <QByteArray>
#include <QString>

// A copy of a bundled example (examples/NAME.txt) at `path`, for a run that
// deletes it; `outputLine` replaces its line 1 ("1" opens the preview).
void copyExample(const char *name, const QString &path, const QByteArray &outputLine = "0");
