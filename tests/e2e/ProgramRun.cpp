/*
 * Starts a program with the chosen arguments and environment, and lets a callback act on it while
 * it runs. It then waits up to `timeoutMs`, kills it on overrun, and records the exit code and
 * standard error. The X11 helpers call `xdotool` to find visible windows by exact title and to
 * send them keys.
 */
#include "ProgramRun.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

void ProgramRun::run()
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    // If the start fails, the results keep their defaults: `exitCode` -1, `finished` false and
    // `standardError` empty.
    if (!process.waitForStarted())
        return;
    // The callback runs on this thread before the wait begins, so the `timeoutMs` limit starts
    // only after the callback returns.
    if (whileRunning)
        whileRunning(process.processId());
    finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        // After an overrun the process is killed, and `finished` stays false so callers can tell a
        // timeout from a normal end.
        process.kill();
        process.waitForFinished();
    }
    // A crash or a kill is reported as -1 rather than as a misleading exit code.
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    standardError = QString::fromLocal8Bit(process.readAllStandardError());
}

QString ProgramRun::lastErrorLine() const
{
    // Drops one trailing newline so the last section is the last real line; "note\nCannot open\n"
    // gives "Cannot open", and empty standard error gives an empty string.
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
    // Allows each call 10 s; output is trimmed, so a search with no match returns an empty string.
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}
} // namespace

QString waitForWindow(const QString &title, int timeoutMs)
{
    // The anchors make only an exact title match; "Print" will not match "Print Preview".
    const QString pattern = QLatin1Char('^') + title + QLatin1Char('$');
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), pattern})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!ids.isEmpty())
            return ids.last();
        QThread::msleep(100);
    }
    return {};
}

void sendKey(const QString &windowId, const QString &keys)
{
    // `--sync` waits until the window reports that it has the focus.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId});
    // Give the window a moment to take the focus before the key arrives.
    QThread::msleep(300);
    xdotool({QStringLiteral("key"), keys});
}

bool windowExists(const QString &title)
{
    // Checks once, without waiting.
    return !xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     QLatin1Char('^') + title + QLatin1Char('$')})
                .isEmpty();
}

} // namespace X11
