#pragma once

#include <QProcess>
#include <QString>

// A CUPS server of a test's own, in a folder of the test, reached through its
// own socket only, with one default queue that prints into a file there. The
// test may stop and continue it (SIGSTOP, SIGCONT), kill it, and stop and
// start its queue as it likes; it is ended however the test ends. Needs root,
// as cupsd does.
class PrivateCupsServer {
public:
    // `configuration`: lines added to cupsd.conf ("MaxJobs 5").
    explicit PrivateCupsServer(const QString &folder, const QString &configuration = {});
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer &) = delete;
    PrivateCupsServer &operator=(const PrivateCupsServer &) = delete;

    // Running, and its queue takes jobs.
    bool ready() const { return ready_; }
    // For CUPS_SERVER.
    QString socket() const;

    void pause();
    void resume();
    // SIGKILL: gone at once, its socket left behind.
    void kill();

    // The queue holds its jobs (cupsdisable), or prints them (cupsenable).
    bool setQueuePrinting(bool printing) const;
    // Jobs not completed, of any queue.
    int activeJobCount() const;

private:
    bool tool(const QString &program, const QStringList &arguments, QString *output = nullptr) const;

    QString folder_;
    QProcess cupsd_;
    bool ready_ = false;
};
