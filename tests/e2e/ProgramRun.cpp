#include "ProgramRun.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

QProcessEnvironment testEnvironment()
{
    static const QTemporaryDir noSettings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), noSettings.path());
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), noSettings.path());
    return environment;
}

void ProgramRun::run()
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(QStringLiteral(BILLPRINT_BINARY));
    process.setArguments(arguments);
    process.start();
    if (!process.waitForStarted())
        return;
    if (whileRunning)
        whileRunning(process.processId());
    finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    standardError = QString::fromLocal8Bit(process.readAllStandardError());
}

QString ProgramRun::lastErrorLine() const
{
    QString text = standardError;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.section(QLatin1Char('\n'), -1);
}

namespace X11 {

namespace {
QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Compared by the UTF-8 title (_NET_WM_NAME): the legacy one that "search
// --name" reads is garbled when the program runs in a non-UTF-8 locale.
QStringList visibleWindowsTitled(const QString &title)
{
    QStringList ids;
    const QStringList visible = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral(".")})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &id : visible) {
        if (xdotool({QStringLiteral("getwindowname"), id}) == title)
            ids << id;
    }
    return ids;
}
} // namespace

QString waitForWindow(const QString &title, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QStringList ids = visibleWindowsTitled(title);
        if (!ids.isEmpty())
            return ids.last();
        QThread::msleep(100);
    }
    return {};
}

void sendKey(const QString &windowId, const QString &keys)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId});
    // Give the window a moment to take the focus before the key arrives.
    QThread::msleep(300);
    xdotool({QStringLiteral("key"), keys});
}

bool windowExists(const QString &title)
{
    return !visibleWindowsTitled(title).isEmpty();
}

} // namespace X11
