#include "PrintQueue.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString defaultQueue()
{
    // "system default destination: NAME"
    return runTool(QStringLiteral("lpstat"), {QStringLiteral("-d")}).section(QLatin1Char(':'), 1).trimmed();
}

QString outputFile()
{
    // "device for NAME: /path" (older versions write "file:/path")
    QString device = runTool(QStringLiteral("lpstat"), {QStringLiteral("-v"), defaultQueue()})
                         .section(QStringLiteral(": "), 1)
                         .trimmed();
    if (device.startsWith(QLatin1String("file:")))
        device.remove(0, 5);
    return device;
}

} // namespace

namespace PrintQueue {

int completedJobCount()
{
    return int(runTool(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                                   QStringLiteral("-o")})
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   .size());
}

bool waitUntilIdle(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (runTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

QString lastOutputText()
{
    return pdfText(outputFile());
}

int lastOutputPageCount()
{
    return pdfPageCount(outputFile());
}

} // namespace PrintQueue

QString pdfText(const QString &pdfPath)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

int pdfPageCount(const QString &pdfPath)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdfPath});
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}
