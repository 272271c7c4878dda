#pragma once

#include <QString>

// Templates of the engine tests live next to them in the source tree.
inline QString fixturePath(const QString &fileName)
{
    return QStringLiteral(QUICKREPORT_FIXTURE_DIR "/") + fileName;
}

#include <ostream>

// Readable test failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
