#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// Starts the real program the way the calling system does and collects what a
// caller can observe of the run.
struct ProgramRun {
    // Another program only to start the real one in a way QProcess cannot
    // (a shell giving it arguments that are not text in the locale).
    QString program = QStringLiteral(BILLPRINT_BINARY);
    QStringList arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Runs while the program runs (to work its windows); gets the process id.
    std::function<void(qint64 pid)> whileRunning;
    int timeoutMs = 60000;

    int exitCode = -1;
    bool finished = false;
    QString standardError;

    void run();
    // The program's own last line on standard error (Qt may write notes of its
    // own before it).
    QString lastErrorLine() const;
};

// The X helpers below work on the display in DISPLAY.
namespace X11 {

// Waits for a window whose title is exactly `title`; returns its id or 0.
QString waitForWindow(const QString &title, int timeoutMs = 20000);
// Focuses the window and types a key combination such as "ctrl+p" or "Return".
void sendKey(const QString &windowId, const QString &keys);
bool windowExists(const QString &title);

} // namespace X11
