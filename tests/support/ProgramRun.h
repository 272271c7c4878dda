#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// The test's own environment with configuration folders of the tests' own,
// empty: a settings file of the machine never reaches a test run.
QProcessEnvironment testEnvironment();

// Starts a program the way the calling system starts this one and collects
// what a caller can observe of the run.
struct ProgramRun {
    explicit ProgramRun(QString program, QStringList arguments = {})
        : program(std::move(program)), arguments(std::move(arguments))
    {
    }

    QString program;
    QStringList arguments;
    QProcessEnvironment environment = testEnvironment();
    // Runs while the program runs (to work its windows); gets the process id.
    std::function<void(qint64 pid)> whileRunning;
    int timeoutMs = 60000;

    int exitCode = -1; // -1 also when it crashed or was killed
    bool finished = false;
    QByteArray standardOutput;
    QString standardError;

    void run();
    // The program's own last line on standard error (Qt may write notes of its
    // own before it).
    QString lastErrorLine() const;
};

// For whileRunning: whether the process `pid` has ended. It is then a zombie
// until ProgramRun reaps it, after whileRunning returns.
bool hasEnded(qint64 pid);
// Waits until the process `pid` has ended, at most `timeoutMs`; the time waited.
qint64 waitUntilEnded(qint64 pid, qint64 timeoutMs);

// What a tool writes to standard output, run to its end whatever its exit status.
QString outputOf(const QString &program, const QStringList &arguments);
