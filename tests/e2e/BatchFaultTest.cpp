// The batch mode under faults: a print server that stops answering, a report
// on a disk that fills, more worker threads than the machine gives, a settings
// file in the wrong encoding. Whatever happens, a bill data file is deleted
// only when its document exists, every deleted file is in the report or named
// on standard error, and the run ends in bounded time. Servers and mounts are
// made here, inside the test's own directory (run as root).

#include "BillDataFiles.h"
#include "PrivateCupsServer.h"
#include "ProgramRun.h"
#include "ReportLines.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <sys/mount.h>

namespace {

const QString SeparatorComma = QStringLiteral("field separator,");
const QString QuoteDefault = QStringLiteral("quote mark is:@");

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QJsonObject> reportLines(const QString &path)
{
    return reportLinesIn(contentOf(path));
}

// A tmpfs of `size` inside the test's directory, undone however the test ends.
class SmallDisk {
public:
    SmallDisk(const QString &target, const QByteArray &size) : target_(QFile::encodeName(target))
    {
        QDir().mkpath(target);
        mounted_ = ::mount("tmpfs", target_.constData(), "tmpfs", 0, ("size=" + size).constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(target_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }

private:
    QByteArray target_;
    bool mounted_ = false;
};

class BatchFaultTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory_.isValid()); }

    QString path(const QString &name) const { return directory_.filePath(name); }

    // `count` statements in a fresh folder `folder`; their paths in name order.
    QStringList writeInputs(const QString &folder, int count) const
    {
        QDir(path(folder)).removeRecursively();
        QDir().mkpath(path(folder));
        QStringList paths;
        for (int i = 1; i <= count; ++i) {
            paths << path(QStringLiteral("%1/bill-%2.txt").arg(folder).arg(i, 4, 10, QLatin1Char('0')));
            EXPECT_TRUE(writeBillDataFile(paths.last(), documentLines(QStringLiteral("1"), QStringLiteral("0"))));
        }
        return paths;
    }

    static ProgramRun batch(const QStringList &rest)
    {
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
        run.arguments = QStringList{QStringLiteral("--batch"), SeparatorComma, QuoteDefault} + rest;
        run.environment.remove(QStringLiteral("DISPLAY"));
        return run;
    }

    QTemporaryDir directory_;
};

TEST_F(BatchFaultTest, PrintServerThatStopsAnsweringOrDiesEndsTheBatchInBoundedTime)
{
    enum class Fault { Stall, StallThenSigterm, Kill };
    const struct {
        const char *name;
        Fault fault; // SIGTERM 2 s into the stall; cupsd killed outright
    } cases[] = {{"stall", Fault::Stall}, {"stall-then-sigterm", Fault::StallThenSigterm}, {"killed", Fault::Kill}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        PrivateCupsServer cups(path(QStringLiteral("cups-") + name));
        ASSERT_TRUE(cups.ready()) << "starting a cupsd needs root";
        constexpr int Inputs = 300;
        const QStringList inputs = writeInputs(name, Inputs);
        const QString report = path(name + QStringLiteral(".jsonl"));

        ProgramRun run = batch({QStringLiteral("--report"), report, QStringLiteral("--jobs"), QStringLiteral("2"),
                                path(name)});
        run.environment.insert(QStringLiteral("CUPS_SERVER"), cups.socket());
        QElapsedTimer sinceStall;
        run.whileRunning = [&](qint64 pid) {
            QElapsedTimer waiting;
            waiting.start();
            while (reportLines(report).size() < 3 && waiting.elapsed() < 30000)
                QThread::msleep(10);
            if (c.fault == Fault::Kill)
                cups.kill();
            else
                cups.pause();
            sinceStall.start();
            if (c.fault == Fault::StallThenSigterm) {
                QThread::msleep(2000);
                ::kill(pid_t(pid), SIGTERM);
            }
        };
        run.run();
        const qint64 stalledFor = sinceStall.elapsed();
        cups.resume();

        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
        // Ten seconds for an answer, or after the signal; the rest is room for a busy machine.
        EXPECT_LT(stalledFor, 16000);

        const QList<QJsonObject> lines = reportLines(report);
        ASSERT_GE(lines.size(), 3);
        ASSERT_LT(lines.size(), Inputs) << "the batch ended before the stall";
        for (int i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i][QStringLiteral("file")].toString(), inputs[i]);
            const bool done = lines[i][QStringLiteral("status")].toString() == QStringLiteral("done");
            EXPECT_EQ(QFile::exists(inputs[i]), !done) << "deleted exactly when printed";
        }
        // The input being sent when the server fell silent or died failed
        // and is kept, the first and only one to fail; when its job had been
        // created, the message names it.
        for (int i = 0; i + 1 < lines.size(); ++i)
            EXPECT_EQ(lines[i][QStringLiteral("status")].toString(), QStringLiteral("done")) << i;
        const QString lastMessage = lines.last()[QStringLiteral("message")].toString();
        if (c.fault == Fault::Kill) {
            EXPECT_TRUE(lastMessage.startsWith(
                QStringLiteral("The print system cannot be reached (CUPS at %1): ").arg(cups.socket())))
                << lastMessage.toStdString();
        } else {
            EXPECT_TRUE(lastMessage.startsWith(QStringLiteral("The print system stopped answering (CUPS at %1): no "
                                                              "answer within 10 seconds")
                                                   .arg(cups.socket()))
                        || lastMessage.startsWith(QStringLiteral("The run was stopped while waiting for the print "
                                                                 "system (CUPS at %1)")
                                                      .arg(cups.socket())))
                << lastMessage.toStdString();
        }
        if (lastMessage.contains(QStringLiteral("; print job "))) {
            EXPECT_TRUE(lastMessage.contains(QStringLiteral(" on BillPrintPrivate may still print: check it before "
                                                            "printing this file again")));
        }
        for (int i = int(lines.size()); i < Inputs; ++i)
            EXPECT_TRUE(QFile::exists(inputs[i])) << inputs[i].toStdString();
        EXPECT_TRUE(run.standardError.contains(
            QStringLiteral("Stopped: %1 files were not finished and are kept").arg(Inputs - lines.size())))
            << run.standardError.toStdString();
    }
}

// A CUPS queue holds only so many active jobs (MaxJobs); a batch larger than
// that, to a printer slower than the batch, waits for room instead of failing.
TEST_F(BatchFaultTest, BatchLargerThanThePrintQueueWaitsForRoomAndPrintsEveryDocumentInOrder)
{
    const struct {
        const char *name;
        QString configuration;
        QStringList options;
        int mostActive; // jobs on the queue at a time, at most
    } cases[] = {
        // The server refuses the sixth job while five of the batch wait on the queue.
        {"maxjobs", QStringLiteral("MaxJobs 5"), {}, 5},
        // The batch itself keeps no more than three there.
        {"max-queued", QString(), {QStringLiteral("--max-queued"), QStringLiteral("3")}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        PrivateCupsServer cups(path(QStringLiteral("cups-") + name), c.configuration);
        ASSERT_TRUE(cups.ready()) << "starting a cupsd needs root";
        // The printer is out of paper when the batch starts, and back 3 s later.
        ASSERT_TRUE(cups.setQueuePrinting(false));
        constexpr int Inputs = 12;
        const QStringList inputs = writeInputs(name, Inputs);
        const QString report = path(name + QStringLiteral(".jsonl"));

        ProgramRun run = batch(c.options + QStringList{QStringLiteral("--report"), report, path(name)});
        run.environment.insert(QStringLiteral("CUPS_SERVER"), cups.socket());
        int mostActive = 0;
        run.whileRunning = [&](qint64 pid) {
            QElapsedTimer clock;
            clock.start();
            bool printing = false;
            while (clock.elapsed() < 50000 && !hasEnded(pid)) {
                if (!printing && clock.elapsed() >= 3000)
                    printing = cups.setQueuePrinting(true);
                mostActive = std::max(mostActive, cups.activeJobCount());
                QThread::msleep(100);
            }
        };
        run.run();

        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_LE(mostActive, c.mostActive);
        const QList<QJsonObject> lines = reportLines(report);
        ASSERT_EQ(lines.size(), Inputs) << run.standardError.toStdString();
        int previousJob = 0;
        for (int i = 0; i < Inputs; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i][QStringLiteral("file")].toString(), inputs[i]);
            EXPECT_EQ(lines[i][QStringLiteral("status")].toString(), QStringLiteral("done"));
            const int jobId = lines[i][QStringLiteral("output")].toInt();
            EXPECT_GT(jobId, previousJob) << "jobs in input order";
            previousJob = jobId;
            EXPECT_FALSE(QFile::exists(inputs[i]));
        }
        // Every job is printed in the end.
        QElapsedTimer printing;
        printing.start();
        while (cups.activeJobCount() > 0 && printing.elapsed() < 30000)
            QThread::msleep(100);
        EXPECT_EQ(cups.activeJobCount(), 0);
        // Standard error is no terminal: a line when a wait starts and one when it ends.
        EXPECT_TRUE(run.standardError.contains(
            QStringLiteral("Waiting for room on the print queue BillPrintPrivate: %1 jobs of this batch are on it\n")
                .arg(c.mostActive)))
            << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(
            QStringLiteral("The wait for room on the print queue BillPrintPrivate has ended\n")));
    }
}

TEST_F(BatchFaultTest, SignalWhileWaitingForRoomOnThePrintQueueEndsTheBatchAtOnce)
{
    PrivateCupsServer cups(path(QStringLiteral("cups")));
    ASSERT_TRUE(cups.ready()) << "starting a cupsd needs root";
    ASSERT_TRUE(cups.setQueuePrinting(false)); // and it never prints
    constexpr int Inputs = 6;
    const QStringList inputs = writeInputs(QStringLiteral("in"), Inputs);
    const QString report = path(QStringLiteral("report.jsonl"));

    ProgramRun run = batch({QStringLiteral("--max-queued"), QStringLiteral("2"), QStringLiteral("--report"), report,
                            path(QStringLiteral("in"))});
    run.environment.insert(QStringLiteral("CUPS_SERVER"), cups.socket());
    qint64 endedAfterMs = -1;
    run.whileRunning = [&](qint64 pid) {
        QElapsedTimer waiting;
        waiting.start();
        while (reportLines(report).size() < 2 && waiting.elapsed() < 30000)
            QThread::msleep(10);
        QThread::msleep(1500); // well into the wait for room
        ::kill(pid_t(pid), SIGTERM);
        endedAfterMs = waitUntilEnded(pid, 20000);
    };
    run.run();

    ASSERT_TRUE(run.finished);
    EXPECT_LT(endedAfterMs, 2000);
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    EXPECT_EQ(reportLines(report).size(), 2);
    EXPECT_EQ(cups.activeJobCount(), 2);
    for (int i = 2; i < Inputs; ++i)
        EXPECT_TRUE(QFile::exists(inputs[i])) << inputs[i].toStdString();
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("Stopped: %1 files were not finished and are kept\n").arg(Inputs - 2)))
        << run.standardError.toStdString();
}

TEST_F(BatchFaultTest, SignalWhileADocumentIsStuckInItsBuildEndsWithin10Seconds)
{
    constexpr int Inputs = 20;
    const QStringList inputs = writeInputs(QStringLiteral("in"), Inputs);
    QDir().mkpath(path(QStringLiteral("out")));
    const QString report = path(QStringLiteral("report.jsonl"));

    // The first input's opening takes half a minute: its worker is stuck there.
    ProgramRun run = batch({QStringLiteral("--pdf-dir"), path(QStringLiteral("out")), QStringLiteral("--report"),
                            report, QStringLiteral("--jobs"), QStringLiteral("2"), path(QStringLiteral("in"))});
    run.arguments = QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                QStringLiteral("/dev/null"), QStringLiteral("-P"), inputs.first(),
                                QStringLiteral("-e"), QStringLiteral("trace=openat"), QStringLiteral("-e"),
                                QStringLiteral("inject=openat:delay_enter=30000000"), run.program}
                    + run.arguments;
    run.program = QStringLiteral("strace");
    qint64 endedAfterMs = -1;
    run.whileRunning = [&](qint64 stracePid) {
        QThread::msleep(2000);
        const QString program =
            outputOf(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::number(stracePid)}).trimmed();
        ::kill(pid_t(program.toLongLong()), SIGTERM);
        // strace holds the stuck thread, and so the exit status, until its
        // delay is over; the program itself has ended before.
        endedAfterMs = waitUntilEnded(program.toLongLong(), 25000);
    };
    run.run();

    ASSERT_TRUE(run.finished);
    EXPECT_LT(endedAfterMs, 16000);
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    // Nothing can be finished while the first input, the next in order, is stuck.
    EXPECT_TRUE(contentOf(report).isEmpty());
    for (const QString &input : inputs)
        EXPECT_TRUE(QFile::exists(input)) << input.toStdString();
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("Stopped: %1 files were not finished and are kept\n").arg(Inputs)))
        << run.standardError.toStdString();
}

TEST_F(BatchFaultTest, ReportOnAFullDiskStopsTheBatchAndNamesWhatItLacks)
{
    SmallDisk disk(path(QStringLiteral("disk")), "8k");
    ASSERT_TRUE(disk.mounted()) << "mounting a tmpfs needs root";
    constexpr int Inputs = 150; // some 50 report lines fill the disk
    const QStringList inputs = writeInputs(QStringLiteral("in"), Inputs);
    QDir().mkpath(path(QStringLiteral("out")));
    const QString report = path(QStringLiteral("disk/report.jsonl"));

    ProgramRun run = batch({QStringLiteral("--pdf-dir"), path(QStringLiteral("out")), QStringLiteral("--report"),
                            report, QStringLiteral("--jobs"), QStringLiteral("2"), path(QStringLiteral("in"))});
    run.run();

    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("Cannot write the report %1: No space left on device\n").arg(report)))
        << run.standardError.toStdString();
    // Whole lines only, each of an input that is done and deleted.
    const QByteArray written = contentOf(report);
    EXPECT_TRUE(written.endsWith('\n'));
    const QList<QJsonObject> lines = reportLines(report);
    ASSERT_GT(lines.size(), 10);
    ASSERT_LT(lines.size(), Inputs);
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i][QStringLiteral("file")].toString(), inputs[i]);
        EXPECT_EQ(lines[i][QStringLiteral("status")].toString(), QStringLiteral("done"));
        EXPECT_FALSE(QFile::exists(inputs[i]));
    }
    // The input whose line did not fit was deleted: standard error names it.
    const QString missing = inputs[lines.size()];
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(run.standardError.contains(missing + QStringLiteral(": finished and deleted, but missing from the "
                                                                    "report\n")));
    const int done = int(lines.size()) + 1;
    for (int i = done; i < Inputs; ++i)
        EXPECT_TRUE(QFile::exists(inputs[i])) << inputs[i].toStdString();
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("%1 documents: %2 done, 0 failed, 0 skipped, 0 without a document\n").arg(Inputs).arg(done)));
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("Stopped: %1 files were not finished and are kept\n").arg(Inputs - done)));
}

TEST_F(BatchFaultTest, WorkerThreadsBeyondTheLimitOrTheMachineFailWithoutACrash)
{
    const QStringList inputs = writeInputs(QStringLiteral("in"), 3);
    QDir().mkpath(path(QStringLiteral("out")));
    const QStringList rest{QStringLiteral("--pdf-dir"), path(QStringLiteral("out")), QStringLiteral("--jobs")};

    ProgramRun tooMany = batch(rest + QStringList{QStringLiteral("100000"), path(QStringLiteral("in"))});
    tooMany.run();
    EXPECT_EQ(tooMany.exitCode, 2);
    EXPECT_TRUE(tooMany.standardError.startsWith(QStringLiteral("--jobs needs a whole number from 1 to 64\n")))
        << tooMany.standardError.toStdString();

    // The system refuses the third thread and those after it (the workers
    // are the only threads the batch starts).
    ProgramRun refused = batch(rest + QStringList{QStringLiteral("4"), path(QStringLiteral("in"))});
    refused.arguments.prepend(refused.program);
    refused.arguments = QStringList{QStringLiteral("-f"), QStringLiteral("-o"), path(QStringLiteral("strace.log")),
                                    QStringLiteral("-e"), QStringLiteral("trace=clone,clone3"), QStringLiteral("-e"),
                                    QStringLiteral("inject=clone,clone3:error=EAGAIN:when=3+")}
                        + refused.arguments;
    refused.program = QStringLiteral("strace");
    refused.run();
    EXPECT_EQ(refused.exitCode, 1) << refused.standardError.toStdString();
    EXPECT_TRUE(refused.lastErrorLine().startsWith(QStringLiteral("Cannot start worker thread ")))
        << refused.standardError.toStdString();

    for (const QString &input : inputs)
        EXPECT_TRUE(QFile::exists(input));
    EXPECT_TRUE(QDir(path(QStringLiteral("out"))).isEmpty());
}

TEST_F(BatchFaultTest, SettingsValueNotInUtf8FailsNamingFileAndKey)
{
    const QString settings = path(QStringLiteral("xdg/BillPrintQZMW/BillPrintQZMW.conf"));
    QDir().mkpath(QFileInfo(settings).path());
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[ServiceContact]\nServiceHotline=400\xa3\xa8\xb9\xa4\xd7\xf7\xc8\xd5\xa3\xa9\n"); // GBK
    file.close();
    const QStringList inputs = writeInputs(QStringLiteral("in"), 1);
    QDir().mkpath(path(QStringLiteral("out")));

    ProgramRun run = batch({QStringLiteral("--pdf-dir"), path(QStringLiteral("out")), path(QStringLiteral("in"))});
    run.environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), path(QStringLiteral("xdg")));
    run.run();

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lastErrorLine(),
              QStringLiteral("ServiceContact/ServiceHotline is not UTF-8 text in the settings file %1").arg(settings));
    EXPECT_TRUE(QFile::exists(inputs.first()));
    EXPECT_TRUE(QDir(path(QStringLiteral("out"))).isEmpty());
}

} // namespace
