// The program as the calling system uses it: the real binary, started with a
// bill data file and the two format arguments, against the test CUPS server
// and X server of scripts/test-services.sh.

#include "BillDataFiles.h"
#include "PdfFiles.h"
#include "PrintQueue.h"
#include "ProgramRun.h"
#include "X11Windows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The two format arguments every run passes; the format test replaces them with other text of the
// same lengths, ending in '|' and '\''.
const QString SeparatorComma = QStringLiteral("field separator,");
const QString QuoteDefault = QStringLiteral("quote mark is:@");

class SingleRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        // Fails at once when the test services are not running, instead of letting each print
        // check time out.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            << "start the test services first: eval \"$(scripts/test-services.sh start)\"";
        // Waiting for an empty queue first means that job counts taken later are not disturbed by
        // earlier tests.
        ASSERT_TRUE(PrintQueue::waitUntilIdle());
    }

    QString writeBillData(const QStringList &lines, const QString &name = QStringLiteral("bill.txt"))
    {
        const QString path = directory_.filePath(name);
        // EXPECT rather than ASSERT, so the path is still returned and the run shows what happens
        // with a bad file.
        EXPECT_TRUE(writeBillDataFile(path, lines));
        return path;
    }

    static ProgramRun headless(const QStringList &arguments)
    {
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
        run.arguments = arguments;
        // Without `DISPLAY` the run cannot open windows and must print or write its output
        // directly.
        run.environment.remove(QStringLiteral("DISPLAY"));
        return run;
    }

    static ProgramRun withDisplay(const QStringList &arguments)
    {
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
        run.arguments = arguments;
        // Preview tests need the X server, so a missing `DISPLAY` is reported here rather than as
        // a missing window.
        EXPECT_FALSE(run.environment.value(QStringLiteral("DISPLAY")).isEmpty()) << "the X server is not running";
        return run;
    }

    QTemporaryDir directory_;
};

struct PrintCase {
    // The document kind placed on the bill data's first line; `title` is text the printed page
    // must contain.
    const char *kind;
    const char *title;
};

// Gives gtest the title to show as the readable name of each case.
void PrintTo(const PrintCase &printCase, std::ostream *out)
{
    *out << printCase.title;
}

class PrintRunTest : public SingleRunTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintRunTest, PrintsOnTheDefaultPrinterAndDeletesTheFile)
{
    const QString path = writeBillData(documentLines(QString::fromLatin1(GetParam().kind), QStringLiteral("0")));
    // Counted before the run, so exactly one more completed job is expected afterwards.
    const int jobsBefore = PrintQueue::completedJobCount();

    ProgramRun run = headless({path, SeparatorComma, QuoteDefault});
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // The job can still be processing when the program exits, so the count is checked only once
    // the queue is idle.
    ASSERT_TRUE(PrintQueue::waitUntilIdle());
    EXPECT_EQ(PrintQueue::completedJobCount(), jobsBefore + 1);
    const QString printed = PrintQueue::lastOutputText();
    EXPECT_TRUE(printed.contains(QString::fromUtf8(GetParam().title))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("上海市浦东新区世纪大道100号")));
    // A one-transaction document must fit on a single page.
    EXPECT_EQ(PrintQueue::lastOutputPageCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothDocuments, PrintRunTest,
                         ::testing::Values(PrintCase{"1", "对账单"}, PrintCase{"0", "开户确认书"}));

TEST_F(SingleRunTest, PreviewPrintThenCloseGivesOneJob)
{
    // The output mode " 1 ", with blanks around it, must still open the preview.
    const QString path = writeBillData(documentLines(QStringLiteral("1"), QStringLiteral(" 1 ")));
    const int jobsBefore = PrintQueue::completedJobCount();

    ProgramRun run = withDisplay({path, SeparatorComma, QuoteDefault});
    bool sawPrintDialog = false;
    // Runs on the test thread while the program is open; an ASSERT inside it leaves only the
    // callback, and the run then waits for its timeout.
    run.whileRunning = [&](qint64) {
        const QString preview = X11::waitForWindow(QStringLiteral("对账单"));
        ASSERT_FALSE(preview.isEmpty()) << "no preview window";
        X11::sendKey(preview, QStringLiteral("ctrl+p"));
        const QString dialog = X11::waitForWindow(QStringLiteral("Print"));
        sawPrintDialog = !dialog.isEmpty();
        if (sawPrintDialog)
            X11::sendKey(dialog, QStringLiteral("Return"));
        // Waits and pauses before Escape so the job can reach the queue before the preview closes.
        PrintQueue::waitUntilIdle();
        QThread::msleep(500);
        X11::sendKey(preview, QStringLiteral("Escape"));
    };
    run.run();

    EXPECT_TRUE(sawPrintDialog);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(PrintQueue::waitUntilIdle());
    EXPECT_EQ(PrintQueue::completedJobCount(), jobsBefore + 1);
    EXPECT_TRUE(PrintQueue::lastOutputText().contains(QStringLiteral("对账单")));
}

TEST_F(SingleRunTest, PreviewClosedWithoutPrintingPrintsNothing)
{
    const QString path = writeBillData(documentLines(QStringLiteral("0"), QStringLiteral("1")));
    const int jobsBefore = PrintQueue::completedJobCount();

    ProgramRun run = withDisplay({path, SeparatorComma, QuoteDefault});
    // Escape closes the preview without printing, so the completed-job count must not change.
    run.whileRunning = [](qint64) {
        const QString preview = X11::waitForWindow(QStringLiteral("开户确认书"));
        ASSERT_FALSE(preview.isEmpty()) << "no preview window";
        X11::sendKey(preview, QStringLiteral("Escape"));
    };
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(PrintQueue::completedJobCount(), jobsBefore);
}

TEST_F(SingleRunTest, CloseSignalDuringThePreviewDeletesTheFileAndEnds)
{
    const QString path = writeBillData(documentLines(QStringLiteral("1"), QStringLiteral("1")));

    ProgramRun run = withDisplay({path, SeparatorComma, QuoteDefault});
    // A 10 s limit makes a run that ignores SIGTERM fail quickly; `finished` then stays false.
    run.timeoutMs = 10000;
    run.whileRunning = [](qint64 pid) {
        ASSERT_FALSE(X11::waitForWindow(QStringLiteral("对账单")).isEmpty()) << "no preview window";
        ::kill(pid_t(pid), SIGTERM);
    };
    run.run();

    EXPECT_TRUE(run.finished);
    // SIGTERM during the preview must end the run normally, with exit code 0 and the bill data
    // deleted.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SingleRunTest, PdfOptionWritesTheDocumentInsteadOfPrinting)
{
    // Line 1 asks for the preview; --pdf takes precedence over it.
    const QString path = writeBillData(documentLines(QStringLiteral("1"), QStringLiteral("1")));
    const QString pdf = directory_.filePath(QStringLiteral("out.pdf"));
    const int jobsBefore = PrintQueue::completedJobCount();

    ProgramRun run = headless({path, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdf});
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(pdfText(pdf, PdfTextOrder::Layout).contains(QStringLiteral("2024-01-01至2024-06-30")));
    // The PDF replaces printing entirely, so no job reaches the queue.
    EXPECT_EQ(PrintQueue::completedJobCount(), jobsBefore);
}

// Each run keeps fontconfig's cache in a folder of its own under the
// temporary folder; one killed outright leaves it behind for a later run.
TEST_F(SingleRunTest, RunRemovesItsFontFolderAndThoseOfEndedRuns)
{
    const QString temporary = directory_.filePath(QStringLiteral("tmp"));
    // The child exits at once and is reaped, so its pid names a run that has ended.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    // Three folders: one named for the ended pid, one for this live test process, and one whose
    // name carries no pid; only the ended run's folder may be removed.
    const QString endedRun = QStringLiteral("billprintqzmw-fonts-%1-AbCdEf").arg(ended);
    const QString liveRun = QStringLiteral("billprintqzmw-fonts-%1-GhIjKl").arg(getpid());
    const QString other = QStringLiteral("billprintqzmw-other");
    for (const QString &folder : {endedRun, liveRun, other})
        ASSERT_TRUE(QDir().mkpath(temporary + u'/' + folder));
    // A file inside makes the folder non-empty, so its removal must be recursive.
    ASSERT_TRUE(QFile(temporary + u'/' + endedRun + QStringLiteral("/fonts.conf")).open(QIODevice::WriteOnly));
    const QString path = writeBillData(documentLines(QStringLiteral("1"), QStringLiteral("0")));

    ProgramRun run = headless({path, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"),
                               directory_.filePath(QStringLiteral("out.pdf"))});
    // The run's temporary folder points at this test's folder, so only these three entries are in
    // play.
    run.environment.insert(QStringLiteral("TMPDIR"), temporary);
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // Qt's own runtime folder, made there without XDG_RUNTIME_DIR, aside.
    QStringList left = QDir(temporary).entryList({QStringLiteral("billprintqzmw-*")}, QDir::AllEntries | QDir::Hidden);
    left.sort();
    // Compared as sorted, joined strings so that a failure prints both lists.
    EXPECT_EQ(left.join(u' ').toStdString(), QStringList({liveRun, other}).join(u' ').toStdString());
}

TEST_F(SingleRunTest, FormatArgumentsChooseSeparatorAndQuoteMark)
{
    const QString path = writeBillData(
        documentLines(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("|"), QStringLiteral("'")));
    const QString pdf = directory_.filePath(QStringLiteral("out.pdf"));

    // Only the separator '|' and quote mark '\'' match the bill data; a run that read other
    // characters would not find the account number and agency text.
    ProgramRun run = headless({path, QStringLiteral("0123456789abcde|"), QStringLiteral("0123456789abcd'"),
                               QStringLiteral("--pdf"), pdf});
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QString text = pdfText(pdf, PdfTextOrder::Layout);
    EXPECT_TRUE(text.contains(QStringLiteral("XL0001234567"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("明川直销")));
}

TEST_F(SingleRunTest, ArgumentsThatLookLikeQtOptionsAreTheCallers)
{
    // Qt, given them, would look for a display plugin named "bogus" and abort.
    const QString path = writeBillData(documentLines(QStringLiteral("1"), QStringLiteral("0")));
    const QString pdf = directory_.filePath(QStringLiteral("out.pdf"));

    // `-platform bogus` sits between the path and the PDF option; the run must pass it on to its
    // own argument handling and still write the PDF.
    ProgramRun run = headless({path, QStringLiteral("-platform"), QStringLiteral("bogus"), QStringLiteral("--pdf"), pdf});
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(pdfText(pdf, PdfTextOrder::Layout).contains(QStringLiteral("XL0001234567")));
}

TEST_F(SingleRunTest, LeadingBlankInThePathDeletesTheLoadedFile)
{
    const QString path = writeBillData(documentLines(QStringLiteral("1"), QStringLiteral("0")));
    const QString pdf = directory_.filePath(QStringLiteral("out.pdf"));

    // A leading space before the path must still load and delete the file.
    ProgramRun run = headless({QStringLiteral(" ") + path, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"), pdf});
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(pdf));
}

class NoDocumentTest : public SingleRunTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(NoDocumentTest, EndsNormallyAndDeletesTheFile)
{
    // "<empty file>" selects a bill file with no lines; any other value becomes the first line of
    // a normal document.
    const QString firstLine = QString::fromUtf8(GetParam());
    const QString path =
        writeBillData(firstLine == QLatin1String("<empty file>") ? QStringList() : documentLines(firstLine, QStringLiteral("0")));
    const int jobsBefore = PrintQueue::completedJobCount();

    ProgramRun run = headless({path, SeparatorComma, QuoteDefault});
    run.run();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // Files that name no document end with code 0 and delete the bill data, but send no job.
    EXPECT_EQ(PrintQueue::completedJobCount(), jobsBefore);
}

// Cases with a blank after the digit, a blank before it, an unknown digit, and no lines at all.
INSTANTIATE_TEST_SUITE_P(LineZeroNamesNoDocument, NoDocumentTest, ::testing::Values("0 ", " 1", "2", "<empty file>"));

TEST_F(SingleRunTest, FailuresKeepTheFileAndExplainOnStandardError)
{
    const QString tooWidePath = writeBillData(tooWideDocumentLines(QStringLiteral("0")), QStringLiteral("wide.txt"));
    const QString printable = writeBillData(documentLines(QStringLiteral("1"), QStringLiteral("0")));
    const QString missing = directory_.filePath(QStringLiteral("missing.txt"));

    struct Failure {
        QStringList arguments;
        QString noDefaultPrinterServer; // CUPS server with no default queue, if set
        QString expectedMessage;
        QString keptFile;
    };
    // A server with no default queue, taken from the environment; when empty, that case runs
    // against the usual `CUPS_SERVER`.
    const QString noDefault = qEnvironmentVariable("BILLPRINT_TEST_CUPS_NO_DEFAULT");
    // The missing path is passed with two trailing blanks, and the message names it without them.
    // With no arguments at all, the message ends straight after "Cannot open file ".
    const Failure failures[] = {
        {{missing + QStringLiteral("  "), SeparatorComma, QuoteDefault}, {},
         QStringLiteral("Cannot open file ") + missing + QLatin1Char('.'), {}},
        {{}, {}, QStringLiteral("Cannot open file "), {}},
        {{tooWidePath, SeparatorComma, QuoteDefault}, {}, QStringLiteral("mdtTemp3: Field 'c_col41' not found."),
         tooWidePath},
        {{printable, SeparatorComma, QuoteDefault}, noDefault, QStringLiteral("No default printer is set up."),
         printable},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.expectedMessage.toStdString());
        ProgramRun run = headless(failure.arguments);
        if (!failure.noDefaultPrinterServer.isEmpty())
            run.environment.insert(QStringLiteral("CUPS_SERVER"), failure.noDefaultPrinterServer);
        run.run();
        EXPECT_EQ(run.exitCode, 1);
        // Compares only the last line, since Qt may write notes of its own before the program's
        // message.
        EXPECT_EQ(run.lastErrorLine(), failure.expectedMessage);
        // Cases with no file to keep skip the check.
        if (!failure.keptFile.isEmpty()) {
            EXPECT_TRUE(QFile::exists(failure.keptFile));
        }
    }
}

TEST_F(SingleRunTest, FailureWithADisplayShowsTheErrorBoxUntilAcknowledged)
{
    const QString missing = directory_.filePath(QStringLiteral("missing.txt"));
    ProgramRun run = withDisplay({missing, SeparatorComma, QuoteDefault});
    bool sawBox = false;
    run.whileRunning = [&](qint64) {
        // On failure with a display, the run shows its message box under this title and must not
        // exit until Return acknowledges it.
        const QString box = X11::waitForWindow(QStringLiteral("单封打印"));
        sawBox = !box.isEmpty();
        if (sawBox)
            X11::sendKey(box, QStringLiteral("Return"));
    };
    run.run();

    EXPECT_TRUE(sawBox);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lastErrorLine(), QStringLiteral("Cannot open file ") + missing + QLatin1Char('.'));
}

TEST_F(SingleRunTest, UsageErrorReadsPrintsAndDeletesNothing)
{
    const QString path = writeBillData(documentLines(QStringLiteral("1"), QStringLiteral("0")));
    const int jobsBefore = PrintQueue::completedJobCount();
    const struct {
        QStringList options;
        QString rejection;
    } cases[] = {
        {{QStringLiteral("--colour")}, QStringLiteral("Unknown option: --colour")},
        // An empty PDF path must not fall back to printing on the default printer.
        {{QStringLiteral("--pdf"), QString()}, QStringLiteral("Option --pdf needs a value")},
        {{QStringLiteral("--printer"), QString()}, QStringLiteral("Option --printer needs a value")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rejection.toStdString());
        ProgramRun run = headless(QStringList{path, SeparatorComma, QuoteDefault} + c.options);
        run.run();

        // Usage errors end with code 2, and the file is neither read, printed nor deleted.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.lastErrorLine(), c.rejection);
        EXPECT_TRUE(QFile::exists(path));
    }
    // Waiting for an idle queue first ensures that a wrongly submitted job would already show up
    // in the count.
    ASSERT_TRUE(PrintQueue::waitUntilIdle());
    EXPECT_EQ(PrintQueue::completedJobCount(), jobsBefore);
}

} // namespace
