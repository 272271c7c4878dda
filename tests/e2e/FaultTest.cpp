// The real program under faults of the machine and of its caller: whatever
// happens, the bill data file is deleted only when its document exists, and a
// document that does not exist is never reported as done. Device nodes, FIFOs,
// mounts and servers are made here, inside the test's own directory.

#include "ExampleCopy.h"
#include "FileChecks.h"
#include "PdfFiles.h"
#include "PrintQueue.h"
#include "ProgramRun.h"
#include "X11Windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Arguments 2 and 3 of every run in the program's own wording; StoppedEarly is the last line a run
// stopped by a signal must print.
const QString SeparatorComma = QStringLiteral("field separator,");
const QString QuoteDefault = QStringLiteral("quote mark is:@");
const QString StoppedEarly = QStringLiteral("The run was stopped before the document was produced.");

// True only when the command starts, exits normally within 30 seconds and returns 0; a timeout or
// a command that cannot start gives false.
bool runCommand(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// A mount inside the test's directory, undone however the test ends.
class Mount {
public:
    // mounted_ records whether the mount succeeded, so the destructor unmounts only what this
    // object mounted.
    Mount(const QString &target, const QStringList &mountArguments) : target_(target)
    {
        QDir().mkpath(target);
        mounted_ = runCommand(QStringLiteral("mount"), mountArguments + QStringList{target});
    }
    ~Mount()
    {
        // umount -l detaches the mount even while something still uses it, so a test that fails
        // midway cannot leave it in place.
        if (mounted_)
            runCommand(QStringLiteral("umount"), {QStringLiteral("-l"), target_});
    }
    // Not copyable: a copy would unmount the same target a second time.
    Mount(const Mount &) = delete;
    Mount &operator=(const Mount &) = delete;

    bool mounted() const { return mounted_; }
    bool remountReadOnly()
    {
        // Remounting the bind mount read-only keeps its files readable while no entry can be
        // deleted or created.
        return runCommand(QStringLiteral("mount"),
                          {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), target_});
    }

private:
    QString target_;
    bool mounted_ = false;
};

// Every test needs a print system reached through CUPS_SERVER, which the test services script sets
// before the run.
class FaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            << "start the test services first: eval \"$(scripts/test-services.sh start)\"";
    }

    // A copy of the bundled statement; line 1 chooses print ("0") or preview ("1").
    QString statement(const QString &name = QStringLiteral("bill.txt"), char outputMode = '0')
    {
        // The copy's second line, index 1, holds outputMode, so '1' makes a run that opens the
        // preview.
        const QString path = directory_.filePath(name);
        copyExample("statement", path, QByteArray(1, outputMode));
        return path;
    }

    // Without DISPLAY and with a 30 second limit, for runs that print or write PDFs without any
    // window.
    static ProgramRun headless(const QStringList &arguments)
    {
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
        run.arguments = arguments;
        run.environment.remove(QStringLiteral("DISPLAY"));
        run.timeoutMs = 30000;
        return run;
    }

    QString pdfPath() const { return directory_.filePath(QStringLiteral("out.pdf")); }

    QTemporaryDir directory_;
};

TEST_F(FaultTest, FullDiskFailsAndLeavesTheOldPdfOrNothing)
{
    const QString input = statement();
    // A 20 KiB tmpfs holds the output. The bill data file stays outside it, so only the output
    // runs out of space.
    Mount disk(directory_.filePath(QStringLiteral("disk")),
               {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=20k"),
                QStringLiteral("tmpfs")});
    ASSERT_TRUE(disk.mounted()) << "mounting a tmpfs needs root";
    const QString output = directory_.filePath(QStringLiteral("disk/out.pdf"));

    // Two passes: one with nothing at the output path, then one with an older PDF already in place
    // that must survive byte for byte.
    for (const QByteArray &oldPdf : {QByteArray(), QByteArray("%PDF-1.4 the older letter")}) {
        SCOPED_TRACE(oldPdf.isEmpty() ? "no file before" : "an older PDF there");
        if (!oldPdf.isEmpty()) {
            QFile file(output);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(oldPdf);
        }
        ProgramRun run = headless({input, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), output});
        run.run();

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.lastErrorLine(),
                  QStringLiteral("Cannot write file %1: No space left on device.").arg(output));
        EXPECT_TRUE(QFile::exists(input));
        EXPECT_EQ(existsAt(output), !oldPdf.isEmpty());
        EXPECT_EQ(contentOf(output), oldPdf);
        // No temporary file of the failed run is left behind.
        EXPECT_EQ(QDir(directory_.filePath(QStringLiteral("disk"))).entryList(QDir::Files | QDir::Hidden),
                  oldPdf.isEmpty() ? QStringList() : QStringList{QStringLiteral("out.pdf")});
    }
}

TEST_F(FaultTest, KillAtAnyMomentLeavesTheOldPdfOrTheWholeNewOne)
{
    const QByteArray oldPdf = "%PDF-1.4 the older letter";
    // Kills at 0, 100, ... 1000 ms, eleven runs, each with the older PDF written afresh. Whenever
    // SIGKILL lands, the file must hold the old bytes or a complete PDF whose text can be read.
    for (int killAfterMs = 0; killAfterMs <= 1000; killAfterMs += 100) {
        SCOPED_TRACE(killAfterMs);
        const QString input = statement();
        QFile file(pdfPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(oldPdf);
        file.close();

        ProgramRun run = headless({input, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdfPath()});
        run.whileRunning = [killAfterMs](qint64 pid) {
            QThread::msleep(killAfterMs);
            ::kill(pid_t(pid), SIGKILL);
        };
        run.run();

        const QByteArray written = contentOf(pdfPath());
        if (written != oldPdf)
            EXPECT_TRUE(pdfText(pdfPath()).contains(QStringLiteral("对账单")));
        // Removes whatever a killed run left, so every pass starts from a fresh copy.
        QFile::remove(input);
    }
}

TEST_F(FaultTest, PdfPathThatIsTheInputIsRefusedBeforeWriting)
{
    const QString input = statement();
    const QByteArray before = contentOf(input);
    const QString link = directory_.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(input, link));
    const QString hardLink = directory_.filePath(QStringLiteral("hard.pdf"));
    ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(hardLink).constData()), 0);

    // Four spellings of the same file: its path, the path through /./, a symbolic link and a hard
    // link. Each must be refused, with the input left unchanged.
    for (const QString &output : {input, directory_.path() + QStringLiteral("/./bill.txt"), link, hardLink}) {
        SCOPED_TRACE(output.toStdString());
        ProgramRun run = headless({input, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), output});
        run.run();

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.lastErrorLine(), QStringLiteral("The PDF file %1 is the bill data file itself.").arg(output));
        EXPECT_EQ(contentOf(input), before);
    }
}

TEST_F(FaultTest, CloseSignalBeforeTheDocumentEndsWithStatus1AndDeletesTheFile)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        const QString input = statement();
        ProgramRun run = headless({input, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdfPath()});
        // The warm-up's look at the file, before the run starts, takes 3 s;
        // the signal comes in it. strace -D leaves the program the process
        // that was started, which the signal goes to.
        run.arguments.prepend(run.program);
        // -P input traces only calls on the bill data file, and inject delays the return of its
        // first openat by 3,000,000 microseconds, that is 3 s. -o /dev/null and -qq keep strace's
        // own messages out of the run's output.
        run.arguments = QStringList{QStringLiteral("-D"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                    QStringLiteral("/dev/null"), QStringLiteral("-P"), input,
                                    QStringLiteral("-e"), QStringLiteral("trace=openat"), QStringLiteral("-e"),
                                    QStringLiteral("inject=openat:delay_exit=3000000:when=1")}
                        + run.arguments;
        run.program = QStringLiteral("strace");
        // One second in, during the delay, the signal reaches the program.
        run.whileRunning = [signalNumber](qint64 pid) {
            QThread::msleep(1000);
            ::kill(pid_t(pid), signalNumber);
        };
        QElapsedTimer clock;
        clock.start();
        run.run();

        // Under 4.5 s: one second before the signal plus the 3 s delay leaves half a second for
        // the program to stop.
        EXPECT_LT(clock.elapsed(), 4500);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.lastErrorLine(), StoppedEarly);
        // After a signal that came before the document, the test expects the bill data file gone
        // and no PDF.
        EXPECT_FALSE(existsAt(input));
        EXPECT_FALSE(existsAt(pdfPath()));
    }
}

TEST_F(FaultTest, OnlyARegularFileIsReadAndDeleted)
{
    const QString fifo = directory_.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A node of the same kind as /dev/null, made here.
    const QString device = directory_.filePath(QStringLiteral("null-device"));
    ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)), 0)
        << "making a device node needs root";
    const QString folder = directory_.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString linkToFifo = directory_.filePath(QStringLiteral("link-to-fifo"));
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));

    // A FIFO, a character device, a folder and a link to a FIFO: none may be read or deleted. The
    // 10 s limit ends a run that blocks on opening the FIFO.
    for (const QString &path : {fifo, device, folder, linkToFifo}) {
        SCOPED_TRACE(path.toStdString());
        ProgramRun run = headless({path, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdfPath()});
        run.timeoutMs = 10000;
        run.run();

        // finished is false when the 10 s limit ended the run.
        EXPECT_TRUE(run.finished) << "the program waited on the file";
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.lastErrorLine(), QStringLiteral("Cannot open file %1.").arg(path));
        EXPECT_TRUE(existsAt(path));
    }
}

TEST_F(FaultTest, FileChangedBetweenReadingAndDeletingIsKept)
{
    // Two ways to change the file after it was read: a record appended to it, and a new file
    // renamed over it, which puts another file at the same path.
    const struct {
        const char *name;
        std::function<void(const QString &path)> change;
    } changes[] = {
        {"appended",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("\"3\",\"880001\"\r\n");
         }},
        {"replaced",
         [](const QString &path) {
             const QString other = path + QStringLiteral(".new");
             QFile file(other);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("1\r\n0\r\n");
             file.close();
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         }},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.name);
        // The preview is the moment between reading and deleting that a test can hold.
        const QString input = statement(QStringLiteral("bill.txt"), '1');
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
        run.arguments = {input, SeparatorComma, QuoteDefault};
        run.timeoutMs = 30000;
        // Waits for the preview window found by the statement heading, changes the file while the
        // preview holds the run, then closes the preview with Escape.
        run.whileRunning = [&](qint64) {
            const QString preview = X11::waitForWindow(QStringLiteral("对账单"));
            ASSERT_FALSE(preview.isEmpty()) << "no preview window";
            change.change(input);
            X11::sendKey(preview, QStringLiteral("Escape"));
        };
        run.run();

        // Status 0, since the document was made; the last line says why the file was kept.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.lastErrorLine(),
                  QStringLiteral("The file %1 was not deleted: it changed after it was read.").arg(input));
        EXPECT_TRUE(existsAt(input));
        QFile::remove(input);
    }
}

TEST_F(FaultTest, SecondRunOnAFileBeingPrintedFailsAtOnce)
{
    const QString input = statement();
    // An exclusive flock, taken without waiting and held by this process until `held` goes out of
    // scope at the end of the test.
    QFile held(input);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

    ProgramRun run = headless({input, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdfPath()});
    run.timeoutMs = 10000;
    run.run();

    // The run must fail at once, within the 10 s limit, without touching the file or writing a
    // PDF.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lastErrorLine(), QStringLiteral("The file %1 is being printed by another run.").arg(input));
    EXPECT_TRUE(existsAt(input));
    EXPECT_FALSE(existsAt(pdfPath()));
}

TEST_F(FaultTest, OptionWhereArgument2Or3BelongsIsAUsageError)
{
    const QString input = statement();
    // Each case puts an option in place of argument 2 or 3, the separator or the quote mark, which
    // is a usage error with status 2.
    const QStringList cases[] = {
        {input, QStringLiteral("--dump")},
        {input, QStringLiteral("--pdf"), pdfPath()},
        {input, SeparatorComma, QStringLiteral("--pdf"), pdfPath()},
        {input, QStringLiteral("--printer"), QStringLiteral("PDF")},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        ProgramRun run = headless(arguments);
        run.run();

        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.lastErrorLine().startsWith(QStringLiteral("Argument "))) << run.standardError.toStdString();
        EXPECT_TRUE(existsAt(input));
        EXPECT_FALSE(existsAt(pdfPath()));
    }
}

TEST_F(FaultTest, UndeletableFileAfterTheDocumentIsOneLineAndStatus0)
{
    const QString folder = directory_.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The copy is made before the folder is mounted read-only; afterwards the file can be read but
    // not deleted.
    const QString input = statement(QStringLiteral("read-only/bill.txt"));
    // Binding the folder onto itself gives a mount that can then be remounted read-only.
    Mount readOnly(folder, {QStringLiteral("--bind"), folder});
    ASSERT_TRUE(readOnly.mounted() && readOnly.remountReadOnly()) << "bind mounts need root";

    ProgramRun run = headless({input, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdfPath()});
    run.run();

    // The PDF is written, so the run ends with status 0 and one line saying why the file stays.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lastErrorLine(), QStringLiteral("The file %1 was not deleted: Read-only file system.").arg(input));
    EXPECT_TRUE(existsAt(input));
    EXPECT_TRUE(pdfText(pdfPath()).contains(QStringLiteral("对账单")));
}

TEST_F(FaultTest, DisplayThatIsNotThereLeavesPrintingAndPdfWorking)
{
    // Points DISPLAY at display :199 for a run that is otherwise headless.
    const auto deadDisplay = [](ProgramRun run) {
        run.environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":199"));
        return run;
    };

    const QString forPdf = statement(QStringLiteral("pdf.txt"));
    ProgramRun pdf = deadDisplay(headless({forPdf, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdfPath()}));
    pdf.run();
    EXPECT_EQ(pdf.exitCode, 0) << pdf.standardError.toStdString();
    EXPECT_FALSE(existsAt(forPdf));
    EXPECT_TRUE(pdfText(pdfPath()).contains(QStringLiteral("对账单")));

    // The queue is idle before counting, so earlier jobs cannot finish during this run and be
    // counted with it.
    ASSERT_TRUE(PrintQueue::waitUntilIdle());
    const int jobsBefore = PrintQueue::completedJobCount();
    const QString forPrinter = statement(QStringLiteral("print.txt"));
    ProgramRun print = deadDisplay(headless({forPrinter, SeparatorComma, QuoteDefault}));
    print.run();
    EXPECT_EQ(print.exitCode, 0) << print.standardError.toStdString();
    EXPECT_FALSE(existsAt(forPrinter));
    ASSERT_TRUE(PrintQueue::waitUntilIdle());
    // Exactly one more completed job: the print run sent its document.
    EXPECT_EQ(PrintQueue::completedJobCount(), jobsBefore + 1);

    const QString forPreview = statement(QStringLiteral("preview.txt"), '1');
    ProgramRun preview = deadDisplay(headless({forPreview, SeparatorComma, QuoteDefault}));
    preview.run();
    // Only the preview needs the display: it fails with status 1 and keeps its file.
    EXPECT_EQ(preview.exitCode, 1);
    EXPECT_EQ(preview.lastErrorLine(), QStringLiteral("The print preview needs a display."));
    EXPECT_TRUE(existsAt(forPreview));
}

TEST_F(FaultTest, MissingReportFontsFailNamingThem)
{
    // A font configuration of one empty folder: no font at all.
    const QString fonts = directory_.filePath(QStringLiteral("fonts"));
    ASSERT_TRUE(QDir().mkdir(fonts));
    // A fontconfig file whose only font folder and cache folder is the empty folder;
    // FONTCONFIG_FILE below makes the run read it.
    const QString config = directory_.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                              "<fontconfig><dir>%1</dir><cachedir>%1</cachedir></fontconfig>\n")
                   .arg(fonts)
                   .toUtf8());
    file.close();

    const QString input = statement();
    ProgramRun run = headless({input, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdfPath()});
    run.environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    run.run();

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lastErrorLine(),
              QStringLiteral("The report fonts are not installed: AR PL SungtiL GB, Noto Serif CJK SC."));
    EXPECT_TRUE(existsAt(input));
    EXPECT_FALSE(existsAt(pdfPath()));
}

TEST_F(FaultTest, PrintSystemThatCannotBeReachedIsSaidSoInBoundedTime)
{
    // Accepts connections (the kernel does, for the backlog) and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Listening on a free port and closing it at once leaves a port where nothing listens, so
    // connecting to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();

    // A server that accepts and stays silent, a closed port, and a socket path that does not
    // exist: each must fail within 20 s with its reason shown.
    const struct {
        QString server;
        QString reason;
    } cases[] = {
        {QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()), QStringLiteral("no answer within 10 seconds")},
        {QStringLiteral("127.0.0.1:%1").arg(closedPort), QStringLiteral("no connection")},
        {directory_.filePath(QStringLiteral("no-cups.sock")), QStringLiteral("no connection")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.server.toStdString());
        const QString input = statement();
        ProgramRun run = headless({input, SeparatorComma, QuoteDefault});
        run.environment.insert(QStringLiteral("CUPS_SERVER"), c.server);
        QElapsedTimer clock;
        clock.start();
        run.run();

        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.lastErrorLine(),
                  QStringLiteral("The print system cannot be reached (CUPS at %1): %2.").arg(c.server, c.reason));
        EXPECT_TRUE(existsAt(input));
    }
}

// libcups is opened when the run prints, not at start-up: without a usable
// one a run still writes its PDF, and a run that prints says what is missing.
TEST_F(FaultTest, WithoutAUsableLibcupsPrintingFailsNamingItAndPdfsAreWritten)
{
    // A folder holding a file named libcups.so.2 that is not a library; through LD_LIBRARY_PATH
    // the loader finds it first.
    const QString libraries = directory_.filePath(QStringLiteral("lib"));
    ASSERT_TRUE(QDir().mkpath(libraries));
    QFile broken(libraries + QStringLiteral("/libcups.so.2"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("not a library") > 0);
    broken.close();

    for (const bool toPdf : {true, false}) {
        SCOPED_TRACE(toPdf ? "--pdf" : "print");
        const QString input = statement();
        ProgramRun run = headless(toPdf ? QStringList{input, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"),
                                                      pdfPath()}
                                        : QStringList{input, SeparatorComma, QuoteDefault});
        run.environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries);
        run.run();

        if (toPdf) {
            EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
            EXPECT_TRUE(existsAt(pdfPath()));
            EXPECT_FALSE(existsAt(input));
        } else {
            EXPECT_EQ(run.exitCode, 1);
            // The message begins with the library name and the path of the broken file.
            EXPECT_TRUE(run.lastErrorLine().startsWith(
                QStringLiteral("The print system cannot be reached (libcups.so.2): %1").arg(broken.fileName())))
                << run.lastErrorLine().toStdString();
            EXPECT_TRUE(existsAt(input));
        }
    }
}

TEST_F(FaultTest, OutOfMemoryIsAMessageAndLosesNothing)
{
    // A statement of some 4,000 rows, whose PDF takes the most memory of the run.
    const QByteArray example = contentOf(QStringLiteral(BILLPRINT_EXAMPLES "/statement.txt"));
    // Collects the example's lines that start with "3" in quotes, the transaction records, and
    // appends them 800 times.
    QByteArray rows;
    for (const QByteArray &line : example.split('\n')) {
        if (line.startsWith("\"3\""))
            rows += line + '\n';
    }
    const QByteArray big = example + rows.repeated(800);
    const QByteArray oldPdf = "%PDF-1.4 the older letter";

    // Runs under an address-space limit (in KiB); true when the document was written.
    const auto runWithin = [&](int limitKiB, ProgramRun &run) {
        for (const auto &[path, bytes] : {std::pair{directory_.filePath(QStringLiteral("big.txt")), big},
                                          std::pair{pdfPath(), oldPdf}}) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // The shell sets the limit with ulimit -v, in KiB, and replaces itself with the program,
        // $0 being the binary and $@ its arguments.
        run = headless({QStringLiteral("-c"), QStringLiteral("ulimit -v %1 && exec \"$0\" \"$@\"").arg(limitKiB),
                        QStringLiteral(BILLPRINT_BINARY), directory_.filePath(QStringLiteral("big.txt")),
                        SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdfPath()});
        run.program = QStringLiteral("/bin/sh");
        run.run();
        return run.exitCode == 0;
    };

    // The largest limit that is too small, found by halving: at it the run
    // runs out of memory late, while the PDF is finished.
    int tooSmall = 32 * 1024;
    // The bounds are 32 MiB and 2 GiB, counted in KiB. The upper one is checked first, so enough
    // always holds a limit at which the run succeeded.
    int enough = 2 * 1024 * 1024;
    ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
    ASSERT_TRUE(runWithin(enough, run)) << run.standardError.toStdString();
    // Halves until the bounds are at most 1024 KiB apart: the first gap of 2,064,384 KiB takes 11
    // tries.
    while (enough - tooSmall > 1024) {
        // The conditional picks which bound receives middle: enough on success, tooSmall on
        // failure.
        const int middle = (tooSmall + enough) / 2;
        (runWithin(middle, run) ? enough : tooSmall) = middle;
    }
    // A last run at the largest failing limit, whose status and messages the checks below read.
    runWithin(tooSmall, run);
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    EXPECT_EQ(run.lastErrorLine(), QStringLiteral("Not enough memory to build the document."));
    EXPECT_TRUE(existsAt(directory_.filePath(QStringLiteral("big.txt"))));
    EXPECT_EQ(contentOf(pdfPath()), oldPdf);
}

TEST_F(FaultTest, FileNameNotValidInTheLocaleIsOpenedAndDeletedByItsBytes)
{
    // "账单.txt" in code page 936; the shell passes the name's bytes as they are.
    const QByteArray name = "\xd5\xcb\xb5\xa5.txt";
    // The statement is renamed to a path built from raw bytes, so no conversion from QString to
    // the locale's file name encoding takes part.
    const QByteArray path = QFile::encodeName(directory_.path()) + '/' + name;
    ASSERT_EQ(::rename(QFile::encodeName(statement()).constData(), path.constData()), 0);

    // The shell's printf builds the path from the folder in $1 and the escaped name, so the
    // program gets the name as bytes that never passed through a QString.
    ProgramRun run = headless({QStringLiteral("-c"),
                               QStringLiteral("exec \"$0\" \"$(printf '%s/\\325\\313\\265\\245.txt' \"$1\")\" "
                                              "\"$2\" \"$3\" --pdf \"$4\""),
                               QStringLiteral(BILLPRINT_BINARY), directory_.path(), SeparatorComma, QuoteDefault,
                               pdfPath()});
    run.program = QStringLiteral("/bin/sh");
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // access fails once the program has deleted the file by its bytes.
    EXPECT_FALSE(::access(path.constData(), F_OK) == 0);
    EXPECT_TRUE(pdfText(pdfPath()).contains(QStringLiteral("对账单")));
}

} // namespace
