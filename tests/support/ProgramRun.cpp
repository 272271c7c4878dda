/*
 * Runs a program in a child process whose XDG configuration folders point at one empty temporary
 * folder, and records its exit code, its output and whether it finished in time. run calls
 * whileRunning between start and wait, so that the callback can drive the program while hasEnded
 * and waitUntilEnded poll /proc for its exit.
 */
#include "ProgramRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>

QProcessEnvironment testEnvironment()
{
    // Static, so one empty folder serves every run of the test process.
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
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    // A program that does not start leaves finished false, exitCode -1 and no output.
    if (!process.waitForStarted())
        return;
    if (whileRunning)
        whileRunning(process.processId());
    finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        // A killed process ends with a crash exit status, so exitCode becomes -1.
        process.kill();
        process.waitForFinished();
    }
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    standardOutput = process.readAllStandardOutput();
    standardError = QString::fromLocal8Bit(process.readAllStandardError());
}

QString ProgramRun::lastErrorLine() const
{
    QString text = standardError;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Section -1 is the text after the last newline; chopping the trailing newline first makes
    // "a\nb\n" give "b" rather than an empty line.
    return text.section(QLatin1Char('\n'), -1);
}

bool hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // An unreadable stat file counts as ended; ") Z " matches the state field after the
    // parenthesised command name when the process is a zombie.
    return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
}

qint64 waitUntilEnded(qint64 pid, qint64 timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!hasEnded(pid) && clock.elapsed() < timeoutMs)
        QThread::msleep(20);
    return clock.elapsed();
}

QString outputOf(const QString &program, const QStringList &arguments)
{
    ProgramRun tool{program, arguments};
    tool.run();
    return QString::fromUtf8(tool.standardOutput);
}
