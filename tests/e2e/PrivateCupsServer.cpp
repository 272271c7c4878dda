/*
 * Builds a CUPS server confined to one folder and keeps it running for the object's lifetime. The
 * constructor makes the folder tree and opens the spool to the `lp` group. It writes
 * `cups-files.conf` and `cupsd.conf` so that every path stays inside the folder and the server
 * listens only on a socket file there. It then starts `cupsd` in the foreground and retries
 * `lpadmin` until a PDF file-device queue exists and is the default. `ready_` becomes true only if
 * every step succeeded. Every later tool call reaches this server by setting `CUPS_SERVER` to that
 * socket.
 */
#include "PrivateCupsServer.h"

#include "ProgramRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The same name is used to create the queue, to make it the default, and to enable or disable it.
constexpr const char *Queue = "BillPrintPrivate";

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // True only when the file opened and every encoded byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The filters run as lp: they must reach the spool through the test's folders.
void letLpIn(const QString &folder, mode_t mode)
{
    // Without an `lp` group the owner is left unchanged but the mode is still set; the `chown`
    // result is ignored.
    const QByteArray path = QFile::encodeName(folder);
    if (const group *lp = ::getgrnam("lp"))
        [[maybe_unused]] int changed = ::chown(path.constData(), 0, lp->gr_gid);
    ::chmod(path.constData(), mode);
}

} // namespace

PrivateCupsServer::PrivateCupsServer(const QString &folder, const QString &configuration) : folder_(folder)
{
    const QDir dir(folder);
    // `mkpath` also creates missing parents; its results are not checked, and a missing folder
    // shows up later as a failed write or a failed start.
    for (const char *sub : {"etc/ppd", "spool/tmp", "cache", "state", "log"})
        dir.mkpath(QLatin1StringView(sub));
    // The folder and the test's temporary folder around it (0700 when made).
    for (const QString &up : {folder, QFileInfo(folder).path()})
        ::chmod(QFile::encodeName(up).constData(), 0711);
    // 0710 lets the `lp` group enter the spool without listing it.
    letLpIn(dir.filePath(QStringLiteral("spool")), 0710);
    // 01770 makes the temporary spool writable by the `lp` group, with the sticky bit so one user
    // cannot remove another user's files.
    letLpIn(dir.filePath(QStringLiteral("spool/tmp")), 01770);
    // `%1` puts every server path inside the folder. `FileDevice Yes` allows the `file:` device
    // URI the queue uses. `Listen` on the socket path keeps the server off the network, and `%2`
    // appends the caller's extra lines after the default policy.
    const bool configured =
        writeFile(dir.filePath(QStringLiteral("etc/cups-files.conf")),
                  QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                 "PageLog %1/log/page_log\nFileDevice Yes\n")
                      .arg(folder))
        && writeFile(dir.filePath(QStringLiteral("etc/cupsd.conf")),
                     QStringLiteral("LogLevel warn\nListen %1\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                    "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                                    "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                    "  </Limit>\n</Policy>\n%2\n")
                         .arg(socket(), configuration));
    // On a write failure `cupsd` is never started, so `ready_` stays false and the destructor
    // finds nothing running.
    if (!configured)
        return;
    // `cupsd`'s standard error goes straight to the test's output.
    cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // `-f` keeps `cupsd` in the foreground, so this `QProcess` holds its real pid for the pause,
    // resume and kill signals.
    cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("etc/cupsd.conf")),
                  QStringLiteral("-s"), dir.filePath(QStringLiteral("etc/cups-files.conf"))});
    // Returns with `ready_` false if the process could not be started.
    if (!cupsd_.waitForStarted())
        return;

    const QString queue = QLatin1StringView(Queue);
    // Goes through `tool`, so each `lpadmin` call reaches this server's socket.
    const auto lpadmin = [this](const QStringList &arguments) { return tool(QStringLiteral("lpadmin"), arguments); };
    // The server takes a moment before it listens.
    QElapsedTimer clock;
    clock.start();
    bool added = false;
    // Makes at least one attempt, then retries every 100 ms for up to 10 s, because `lpadmin`
    // fails until `cupsd` is listening.
    do {
        // `-E` enables the queue and lets it accept jobs; its device writes to `printed.pdf`
        // inside the folder.
        added = lpadmin({QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                         QStringLiteral("file:") + dir.filePath(QStringLiteral("printed.pdf")), QStringLiteral("-m"),
                         QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd")});
        if (!added)
            QThread::msleep(100);
    } while (!added && clock.elapsed() < 10000);
    // Ready only if the queue was added and then made the default.
    ready_ = added && lpadmin({QStringLiteral("-d"), queue});
}

PrivateCupsServer::~PrivateCupsServer()
{
    // Does nothing after `kill()` or after a failed start.
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    // A stopped process would not act on SIGTERM until continued, so a paused server is resumed
    // first.
    resume();
    cupsd_.terminate();
    // Waits up to 5 s for a clean exit before SIGKILL.
    if (!cupsd_.waitForFinished(5000)) {
        cupsd_.kill();
        cupsd_.waitForFinished();
    }
}

QString PrivateCupsServer::socket() const
{
    return QDir(folder_).filePath(QStringLiteral("cups.sock"));
}

void PrivateCupsServer::pause()
{
    ::kill(pid_t(cupsd_.processId()), SIGSTOP);
}

void PrivateCupsServer::resume()
{
    ::kill(pid_t(cupsd_.processId()), SIGCONT);
}

void PrivateCupsServer::kill()
{
    // Waits for the exit so the process state becomes NotRunning, and the destructor then skips
    // its shutdown.
    cupsd_.kill();
    cupsd_.waitForFinished();
}

// Runs a CUPS client against this server only and returns true only on exit code 0; standard
// output is handed back only when `output` is given.
bool PrivateCupsServer::tool(const QString &program, const QStringList &arguments, QString *output) const
{
    ProgramRun run{program, arguments};
    run.environment.insert(QStringLiteral("CUPS_SERVER"), socket());
    run.run();
    if (output)
        *output = QString::fromUtf8(run.standardOutput);
    return run.exitCode == 0;
}

bool PrivateCupsServer::setQueuePrinting(bool printing) const
{
    // `cupsdisable` stops the queue from printing, so submitted jobs wait in it.
    return tool(printing ? QStringLiteral("cupsenable") : QStringLiteral("cupsdisable"), {QLatin1StringView(Queue)});
}

int PrivateCupsServer::activeJobCount() const
{
    QString jobs;
    tool(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &jobs);
    // Counts one job per non-empty line of `lpstat -o`; the tool's exit status is not checked.
    return int(jobs.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}
