/*
 * Asks the CUPS server named by the environment, through `lpstat`, how many jobs have completed
 * and whether any are still outstanding. It also reads back what the default queue's file device
 * last wrote, as PDF text or a page count. The default queue and its device path are looked up
 * again on every read, so reads follow whichever queue is the default at that moment.
 */
#include "PrintQueue.h"

#include "PdfFiles.h"
#include "ProgramRun.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// Keeps everything after the first colon, trimmed; output with no colon gives an empty name.
QString defaultQueue()
{
    // "system default destination: NAME"
    return outputOf(QStringLiteral("lpstat"), {QStringLiteral("-d")}).section(QLatin1Char(':'), 1).trimmed();
}

QString outputFile()
{
    // "device for NAME: /path" (older versions write "file:/path")
    QString device = outputOf(QStringLiteral("lpstat"), {QStringLiteral("-v"), defaultQueue()})
                         .section(QStringLiteral(": "), 1)
                         .trimmed();
    // Drops the five-character scheme, so "file:/tmp/out.pdf" becomes "/tmp/out.pdf"; a bare path
    // is left as it is.
    if (device.startsWith(QLatin1String("file:")))
        device.remove(0, 5);
    return device;
}

} // namespace

namespace PrintQueue {

int completedJobCount()
{
    // Each non-empty output line counts as one job; callers compare two counts taken around a run.
    return int(outputOf(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                                   QStringLiteral("-o")})
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   .size());
}

bool waitUntilIdle(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // `lpstat -o` lists only jobs not yet completed, so empty output means the server is idle.
        if (outputOf(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty())
            return true;
        // Polls every 100 ms, so the default 30000 ms allows about 300 checks.
        QThread::msleep(100);
    }
    return false;
}

QString lastOutputText()
{
    return pdfText(outputFile(), PdfTextOrder::Layout);
}

int lastOutputPageCount()
{
    return pdfPageCount(outputFile());
}

} // namespace PrintQueue
