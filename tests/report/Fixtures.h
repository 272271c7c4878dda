#pragma once

#include "QStringPrinter.h"

#include <QString>

// Templates of the engine tests live next to them in the source tree.
inline QString fixturePath(const QString &fileName)
{
    return QStringLiteral(REPORT_FIXTURE_DIR "/") + fileName;
}
