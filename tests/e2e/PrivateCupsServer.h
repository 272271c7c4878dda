#pragma once

#include <QProcess>
#include <QString>

// A CUPS server of a test's own, in a folder of the test, reached through its
// own socket only, with one default queue that prints into a file there. The
// test may stop and continue it (SIGSTOP, SIGCONT) as it likes; it is ended
// however the test ends. Needs root, as cupsd does.
class PrivateCupsServer {
public:
    explicit PrivateCupsServer(const QString &folder);
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer &) = delete;
    PrivateCupsServer &operator=(const PrivateCupsServer &) = delete;

    // Running, and its queue takes jobs.
    bool ready() const { return ready_; }
    // For CUPS_SERVER.
    QString socket() const;

    void pause();
    void resume();

private:
    QString folder_;
    QProcess cupsd_;
    bool ready_ = false;
};
