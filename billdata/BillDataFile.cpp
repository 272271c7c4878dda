#include "BillDataFile.h"

#include "platform/AnsiCodePage.h"
#include "platform/Exception.h"

#include <QFile>

#include <algorithm>

namespace BillDataFile {

namespace {

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return bytes;
    }
    throw Exception(QStringLiteral("Cannot open file %1").arg(path));
}

} // namespace

QStringList load(const QString &path)
{
    return splitLines(readWhole(path));
}

QStringList splitLines(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArrayView text = QByteArrayView(bytes).first(nul < 0 ? bytes.size() : nul);

    // CR and LF never occur inside a double-byte character, so lines can be
    // cut before decoding. The next CR and the next LF are each searched for
    // only once they have been passed, so that a file with one kind of line
    // end is not searched to its end for the other kind on every line.
    const auto nextFrom = [&text](char byte, qsizetype from) {
        const qsizetype found = text.indexOf(byte, from);
        return found < 0 ? text.size() : found;
    };
    QStringList lines;
    qsizetype nextCr = -1;
    qsizetype nextLf = -1;
    for (qsizetype lineStart = 0; lineStart < text.size();) {
        if (nextCr < lineStart)
            nextCr = nextFrom('\r', lineStart);
        if (nextLf < lineStart)
            nextLf = nextFrom('\n', lineStart);
        const qsizetype lineEnd = std::min(nextCr, nextLf);
        lines.append(AnsiCodePage::decode(text.sliced(lineStart, lineEnd - lineStart)));
        const bool crLf = lineEnd == nextCr && nextLf == lineEnd + 1;
        lineStart = lineEnd + (crLf ? 2 : 1);
    }
    return lines;
}

} // namespace BillDataFile
