// The batch mode through the real binary: a folder of bill data files in one
// run, to PDF files or to the test CUPS server of scripts/test-services.sh.

#include "BillDataFiles.h"
#include "PdfFiles.h"
#include "PrintQueue.h"
#include "ProgramRun.h"
#include "X11Windows.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString SeparatorComma = QStringLiteral("field separator,");
const QString QuoteDefault = QStringLiteral("quote mark is:@");

// Parses the report as one JSON object per line, in file order. A file that cannot be opened gives
// an empty list, which lets the stop-signal test poll before the report exists. A line that is not
// a JSON object still becomes an entry, as an empty object, so the count matches the lines
// written.
QList<QJsonObject> reportLines(const QString &path)
{
    QFile file(path);
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd())
        lines.append(QJsonDocument::fromJson(file.readLine()).object());
    return lines;
}

// Lists names sorted, with hidden files included and subfolders left out. This lets tests compare
// against exact lists: for example, .hidden.txt sorts before c-wide.txt because '.' comes before
// 'c'.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class BatchModeTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder with in/ and out/ below it. CUPS_SERVER must be set
    // because the print tests and spooledDocumentText derive queue and spool paths from it. A
    // failed ASSERT here stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            << "start the test services first: eval \"$(scripts/test-services.sh start)\"";
        ASSERT_TRUE(QDir(directory_.path()).mkpath(QStringLiteral("in")));
        ASSERT_TRUE(QDir(directory_.path()).mkpath(QStringLiteral("out")));
    }

    // With an empty name, in and out give the folder paths themselves, and these are what the
    // tests pass to the program as a folder input or a --pdf-dir.
    QString in(const QString &name) const { return directory_.filePath(QStringLiteral("in/") + name); }
    QString out(const QString &name = {}) const { return directory_.filePath(QStringLiteral("out/") + name); }
    QString reportPath() const { return directory_.filePath(QStringLiteral("report.jsonl")); }

    // EXPECT rather than ASSERT: a failed write is recorded but the test goes on. The path is
    // returned so callers can later check whether the file still exists.
    QString writeInput(const QString &name, const QStringList &lines)
    {
        EXPECT_TRUE(writeBillDataFile(in(name), lines));
        return in(name);
    }

    // Every batch run here starts with --batch and the same two separator and quote arguments,
    // followed by the test's own options and inputs. DISPLAY is removed so no progress window can
    // open; only WithADisplayTheProgressWindowShowsTheBatch keeps it. The run is finished before
    // this returns, so exitCode and standardError can be read at once.
    static ProgramRun batch(const QStringList &rest)
    {
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
        run.arguments = QStringList{QStringLiteral("--batch"), SeparatorComma, QuoteDefault} + rest;
        run.environment.remove(QStringLiteral("DISPLAY"));
        run.run();
        return run;
    }

    QTemporaryDir directory_;
};

TEST_F(BatchModeTest, FolderToPdfDeletesWhatWasDoneKeepsTheRestAndReportsEachInput)
{
    // The first two arguments of documentLines pick the kind of document and whether the file is
    // marked for the preview. With "2" the file holds no document, and with a second argument of
    // "1" it is preview-marked.
    writeInput(QStringLiteral("a-statement.txt"), documentLines(QStringLiteral("1"), QStringLiteral("0")));
    writeInput(QStringLiteral("b-confirmation.txt"), documentLines(QStringLiteral("0"), QStringLiteral("0")));
    writeInput(QStringLiteral("c-wide.txt"), tooWideDocumentLines(QStringLiteral("1")));
    writeInput(QStringLiteral("d-nodoc.txt"), documentLines(QStringLiteral("2"), QStringLiteral("0")));
    writeInput(QStringLiteral("e-preview.txt"), documentLines(QStringLiteral("1"), QStringLiteral("1")));
    writeInput(QStringLiteral(".hidden.txt"), documentLines(QStringLiteral("1"), QStringLiteral("0")));
    // This path is outside in/ and is never written, so it checks how an input that cannot be
    // opened is reported.
    const QString missing = directory_.filePath(QStringLiteral("missing.txt"));

    // Even with two parallel jobs, the report lines below come in input order: folder entries
    // sorted by name, then the missing file.
    const ProgramRun run = batch({QStringLiteral("--pdf-dir"), out(), QStringLiteral("--report"), reportPath(),
                                  QStringLiteral("--jobs"), QStringLiteral("2"), in({}), missing});

    // The exit code is 1 because two inputs failed; the no-document input alone does not appear as
    // a failure.
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    // Inputs that were done or had no document are deleted. c-wide.txt failed and is kept.
    // .hidden.txt is never taken from the folder, so it stays and is absent from the report.
    EXPECT_EQ(filesIn(in({})), (QStringList{QStringLiteral(".hidden.txt"), QStringLiteral("c-wide.txt")}));
    // When writing PDFs, the preview-marked e-preview.txt is written like any other; only printing
    // skips preview files, as the print test shows.
    EXPECT_EQ(filesIn(out()), (QStringList{QStringLiteral("a-statement.pdf"), QStringLiteral("b-confirmation.pdf"),
                                           QStringLiteral("e-preview.pdf")}));
    EXPECT_TRUE(pdfText(out(QStringLiteral("b-confirmation.pdf"))).contains(QStringLiteral("开户确认书")));

    struct Expected {
        QString file;
        const char *status;
        int pages;
    };
    // Six lines: a to e from the folder, then the missing file. Pages are 0 for every input that
    // gave no PDF.
    const Expected expected[] = {
        {in(QStringLiteral("a-statement.txt")), "done", 1},  {in(QStringLiteral("b-confirmation.txt")), "done", 1},
        {in(QStringLiteral("c-wide.txt")), "failed", 0},     {in(QStringLiteral("d-nodoc.txt")), "no-document", 0},
        {in(QStringLiteral("e-preview.txt")), "done", 1},    {missing, "failed", 0},
    };
    const QList<QJsonObject> lines = reportLines(reportPath());
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].file.toStdString());
        // Report paths are compared in cleaned form.
        EXPECT_EQ(lines[i][QStringLiteral("file")].toString(), QDir::cleanPath(expected[i].file));
        EXPECT_EQ(lines[i][QStringLiteral("status")].toString(), QString::fromLatin1(expected[i].status));
        EXPECT_EQ(lines[i][QStringLiteral("pages")].toInt(), expected[i].pages);
    }
    // In PDF mode, "output" holds the path of the written PDF; in print mode it holds the job id.
    EXPECT_EQ(lines[0][QStringLiteral("output")].toString(), out(QStringLiteral("a-statement.pdf")));
    EXPECT_EQ(lines[2][QStringLiteral("message")].toString(), QStringLiteral("mdtTemp3: Field 'c_col41' not found"));
    EXPECT_EQ(lines[5][QStringLiteral("message")].toString(), QStringLiteral("Cannot open file ") + missing);

    // 6 = 3 done + 2 failed + 0 skipped + 1 without a document.
    EXPECT_TRUE(run.standardError.contains(
        QStringLiteral("6 documents: 3 done, 2 failed, 0 skipped, 1 without a document\n")))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(missing + QStringLiteral(": Cannot open file ") + missing));
    // standardError is a pipe here, so no carriage return for a progress bar may appear.
    EXPECT_FALSE(run.standardError.contains(QLatin1Char('\r'))) << "no progress bar on a pipe";
}

TEST_F(BatchModeTest, PdfIsTheSameAsASingleRunWrites)
{
    // The same lines go to a batch input and to a separate file for a single run, so the two PDFs
    // can be compared.
    const QStringList lines = documentLines(QStringLiteral("1"), QStringLiteral("0"));
    writeInput(QStringLiteral("statement.txt"), lines);
    const QString single = directory_.filePath(QStringLiteral("single.txt"));
    ASSERT_TRUE(writeBillDataFile(single, lines));
    ProgramRun singleRun{QStringLiteral(BILLPRINT_BINARY)};
    // A single run takes the input path first, then the separator and quote arguments, then --pdf
    // with one target file.
    singleRun.arguments = {single, SeparatorComma, QuoteDefault, QStringLiteral("--pdf"),
                           directory_.filePath(QStringLiteral("single.pdf"))};
    singleRun.environment.remove(QStringLiteral("DISPLAY"));
    singleRun.run();
    ASSERT_EQ(singleRun.exitCode, 0) << singleRun.standardError.toStdString();

    const ProgramRun run = batch({QStringLiteral("--pdf-dir"), out(), in(QStringLiteral("statement.txt"))});

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QString batchText = pdfText(out(QStringLiteral("statement.pdf")));
    EXPECT_TRUE(batchText.contains(QStringLiteral("2024-01-01至2024-06-30")));
    // Only the extracted text is compared, not the PDF bytes.
    EXPECT_EQ(batchText, pdfText(directory_.filePath(QStringLiteral("single.pdf"))));
}

TEST_F(BatchModeTest, SecondInputWithTheSameNameFailsAndIsKept)
{
    // Two inputs whose base names are the same map to the same out/bill.pdf; the .dat ending is
    // replaced just like .txt.
    ASSERT_TRUE(QDir(directory_.path()).mkpath(QStringLiteral("in/later")));
    const QString first = writeInput(QStringLiteral("bill.txt"), documentLines(QStringLiteral("1"), QStringLiteral("0"),
                                                                                QStringLiteral(","), QStringLiteral("\""),
                                                                                investor(1)));
    const QString second = writeInput(QStringLiteral("later/bill.dat"),
                                      documentLines(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral(","),
                                                    QStringLiteral("\""), investor(2)));

    const ProgramRun run = batch({QStringLiteral("--pdf-dir"), out(), first, second});

    // The second input fails, so the exit code is 1. The first input is done and deleted; the
    // second is kept.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    // The PDF still holds investor 1, so the second input did not overwrite the first.
    EXPECT_TRUE(pdfText(out(QStringLiteral("bill.pdf"))).contains(investor(1)));
    EXPECT_TRUE(run.standardError.contains(second + QStringLiteral(": ") + out(QStringLiteral("bill.pdf"))))
        << run.standardError.toStdString();
}

// Jobs are read back from the spooled documents that CUPS keeps, one per job id.
QString spooledDocumentText(int jobId)
{
    // The spool folder sits next to the CUPS_SERVER path. Its document name is d, then the job id
    // padded with zeros to five digits, then -001: job 42 gives d00042-001.
    const QString spool = QFileInfo(qEnvironmentVariable("CUPS_SERVER")).dir().filePath(QStringLiteral("spool"));
    return pdfText(QStringLiteral("%1/d%2-001").arg(spool).arg(jobId, 5, 10, QLatin1Char('0')));
}

TEST_F(BatchModeTest, PrintsOneJobPerDocumentInInputOrderAndSkipsPreviewFiles)
{
    // i % 2 alternates the document kind 1, 0, 1, 0, 1, 0, and each bill holds a different
    // investor so its spooled job can be identified.
    for (int i = 1; i <= 6; ++i)
        writeInput(QStringLiteral("bill-%1.txt").arg(i),
                   documentLines(QString::number(i % 2), QStringLiteral("0"), QStringLiteral(","), QStringLiteral("\""),
                                 investor(i)));
    const QString preview = writeInput(QStringLiteral("bill-7.txt"), documentLines(QStringLiteral("1"), QStringLiteral("1")));
    // Waiting for the queue to be idle before counting keeps jobs from earlier tests out of the
    // difference checked below.
    ASSERT_TRUE(PrintQueue::waitUntilIdle());
    const int jobsBefore = PrintQueue::completedJobCount();

    const ProgramRun run = batch({QStringLiteral("--report"), reportPath(), QStringLiteral("--jobs"),
                                  QStringLiteral("3"), in({})});

    // No --pdf-dir is given, so the documents are printed. The exit code is 1 even though nothing
    // failed, so skipping a preview-marked file counts against the batch here.
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    EXPECT_EQ(filesIn(in({})), QStringList{QStringLiteral("bill-7.txt")});
    EXPECT_TRUE(run.standardError.contains(preview + QStringLiteral(": marked for the preview")));
    ASSERT_TRUE(PrintQueue::waitUntilIdle());
    EXPECT_EQ(PrintQueue::completedJobCount(), jobsBefore + 6);

    const QList<QJsonObject> lines = reportLines(reportPath());
    ASSERT_EQ(lines.size(), 7);
    int previousJob = 0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i][QStringLiteral("status")].toString(), QStringLiteral("done"));
        const int jobId = lines[i][QStringLiteral("output")].toInt();
        // Job ids must increase strictly in report order, even with three parallel jobs.
        EXPECT_GT(jobId, previousJob) << "jobs in input order";
        previousJob = jobId;
        EXPECT_TRUE(spooledDocumentText(jobId).contains(investor(i + 1)));
    }
    EXPECT_EQ(lines[6][QStringLiteral("status")].toString(), QStringLiteral("skipped"));
    EXPECT_EQ(lines[6][QStringLiteral("message")].toString(), QStringLiteral("marked for the preview"));
}

TEST_F(BatchModeTest, PrintsThroughAClassOfTwoQueues)
{
    // Each member queue of the class writes its output to a PDF in the output folder, found
    // relative to CUPS_SERVER. Both files are removed first, so a page found later must come from
    // this run.
    const QString outputDir = QFileInfo(qEnvironmentVariable("CUPS_SERVER")).dir().filePath(QStringLiteral("../output"));
    const QString members[] = {QDir(outputDir).filePath(QStringLiteral("BillPrintClassA.pdf")),
                               QDir(outputDir).filePath(QStringLiteral("BillPrintClassB.pdf"))};
    for (const QString &member : members)
        QFile::remove(member);
    for (int i = 1; i <= 8; ++i)
        writeInput(QStringLiteral("bill-%1.txt").arg(i), documentLines(QStringLiteral("1"), QStringLiteral("0")));
    ASSERT_TRUE(PrintQueue::waitUntilIdle());

    const ProgramRun run = batch({QStringLiteral("--printer"), QStringLiteral("BillPrintClass"),
                                  QStringLiteral("--report"), reportPath(), in({})});

    // The class name is given as --printer. All eight inputs must be done, deleted and given a
    // positive job id.
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(filesIn(in({})).isEmpty());
    const QList<QJsonObject> lines = reportLines(reportPath());
    ASSERT_EQ(lines.size(), 8);
    for (const QJsonObject &line : lines)
        EXPECT_GT(line[QStringLiteral("output")].toInt(), 0);
    ASSERT_TRUE(PrintQueue::waitUntilIdle());
    // Each member must end with a one-page PDF, which shows that both queues of the class took
    // jobs.
    for (const QString &member : members)
        EXPECT_EQ(pdfPageCount(member), 1) << member.toStdString() << " printed nothing";
}

TEST_F(BatchModeTest, StopSignalFinishesWhatIsInFlightAndKeepsTheRest)
{
    // There are enough inputs that the run is still busy when the signal arrives. The names are
    // zero-padded so that sorting by name matches input order.
    constexpr int Inputs = 400;
    for (int i = 1; i <= Inputs; ++i)
        writeInput(QStringLiteral("bill-%1.txt").arg(i, 4, 10, QLatin1Char('0')),
                   documentLines(QStringLiteral("1"), QStringLiteral("0")));

    ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
    run.arguments = {QStringLiteral("--batch"), SeparatorComma, QuoteDefault, QStringLiteral("--pdf-dir"), out(),
                     QStringLiteral("--report"), reportPath(), QStringLiteral("--jobs"), QStringLiteral("2"), in({})};
    run.environment.remove(QStringLiteral("DISPLAY"));
    // Runs while the program is running: it polls the report until at least 10 lines exist, then
    // sends SIGTERM.
    run.whileRunning = [this](qint64 pid) {
        while (reportLines(reportPath()).size() < 10)
            QThread::msleep(20);
        ::kill(pid_t(pid), SIGTERM);
    };
    run.run();

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    const QList<QJsonObject> lines = reportLines(reportPath());
    const QStringList kept = filesIn(in({}));
    ASSERT_GE(lines.size(), 10);
    // If all 400 inputs were reported, the signal came too late to test anything.
    ASSERT_LT(lines.size(), Inputs) << "the batch ended before the signal";
    // An input is either reported or still in in/, never lost or left half-done.
    EXPECT_EQ(lines.size() + kept.size(), Inputs) << "every input is either reported or kept";
    // Every input reported is done and has its whole PDF; no other file is in the folder.
    QStringList written;
    for (const QJsonObject &line : lines) {
        EXPECT_EQ(line[QStringLiteral("status")].toString(), QStringLiteral("done"));
        EXPECT_FALSE(QFile::exists(line[QStringLiteral("file")].toString()));
        written << QFileInfo(line[QStringLiteral("output")].toString()).fileName();
    }
    // The report lists outputs in input order, and with zero-padded names this equals the sorted
    // folder listing.
    EXPECT_EQ(filesIn(out()), written);
    // The last document reported before the stop must still be a whole one-page PDF.
    EXPECT_EQ(pdfPageCount(out(written.last())), 1);
    // The summary still counts all 400 inputs, with only the reported ones done.
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("%1 documents: %2 done").arg(Inputs).arg(lines.size())))
        << run.standardError.toStdString();
}

TEST_F(BatchModeTest, WithADisplayTheProgressWindowShowsTheBatch)
{
    // 200 inputs keep the batch running long enough for the window to be found.
    for (int i = 1; i <= 200; ++i)
        writeInput(QStringLiteral("bill-%1.txt").arg(i, 4, 10, QLatin1Char('0')),
                   documentLines(QStringLiteral("1"), QStringLiteral("0")));

    ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
    run.arguments = {QStringLiteral("--batch"), SeparatorComma, QuoteDefault, QStringLiteral("--pdf-dir"), out(),
                     QStringLiteral("--jobs"), QStringLiteral("2"), in({})};
    // Unlike batch(), this run keeps DISPLAY, so the progress window can appear.
    ASSERT_FALSE(run.environment.value(QStringLiteral("DISPLAY")).isEmpty()) << "the X server is not running";
    bool sawWindow = false;
    run.whileRunning = [&sawWindow](qint64) { sawWindow = !X11::waitForWindow(QStringLiteral("Printing")).isEmpty(); };
    run.run();

    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(filesIn(out()).size(), 200);
}

// The table of usage errors is in the batch's unit tests: this is how they
// reach the caller.
TEST_F(BatchModeTest, UsageErrorReadsAndDeletesNothing)
{
    const QString path = writeInput(QStringLiteral("bill.txt"), documentLines(QStringLiteral("1"), QStringLiteral("0")));
    const QString list = directory_.filePath(QStringLiteral("list.txt"));
    QFile listFile(list);
    ASSERT_TRUE(listFile.open(QIODevice::WriteOnly));
    // The list file names the real input, so even the last case has a valid --files-from to read
    // if the empty one were ignored.
    listFile.write(QFile::encodeName(path) + '\n');
    listFile.close();
    ASSERT_TRUE(PrintQueue::waitUntilIdle());
    const int jobsBefore = PrintQueue::completedJobCount();
    const struct {
        QStringList options;
        QString rejection;
    } cases[] = {
        {{QStringLiteral("--jobs"), QStringLiteral("0"), QStringLiteral("--pdf-dir"), out()},
         QStringLiteral("--jobs needs a whole number from 1 to 64")},
        {{QStringLiteral("--pdf-dir"), QString()}, QStringLiteral("Option --pdf-dir needs a value")},
        {{QStringLiteral("--printer"), QString()}, QStringLiteral("Option --printer needs a value")},
        {{QStringLiteral("--pdf-dir"), out(), QStringLiteral("--report"), QString()},
         QStringLiteral("Option --report needs a value")},
        {{QStringLiteral("--pdf-dir"), out(), QStringLiteral("--files-from"), QString(), QStringLiteral("--files-from"),
          list},
         QStringLiteral("Option --files-from needs a value")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rejection.toStdString());
        // Each case adds the real input. It must exit with code 2, print the rejection followed by
        // the usage text, leave the input in place, write no PDF and queue no print job.
        const ProgramRun run = batch(c.options + QStringList{path});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.standardError.startsWith(c.rejection + QStringLiteral("\nUsage: BillPrintQZMW --batch")))
            << run.standardError.toStdString();
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_TRUE(filesIn(out()).isEmpty());
    }
    ASSERT_TRUE(PrintQueue::waitUntilIdle());
    EXPECT_EQ(PrintQueue::completedJobCount(), jobsBefore);
}

TEST_F(BatchModeTest, PdfFolderThatIsNoFolderIsSaidBeforeAnythingIsRead)
{
    const QString path = writeInput(QStringLiteral("bill.txt"), documentLines(QStringLiteral("1"), QStringLiteral("0")));
    const QString regularFile = writeInput(QStringLiteral("notes.txt"), {QStringLiteral("notes")});
    const struct {
        QString pdfFolder;
        QString message;
    } cases[] = {
        {out(QStringLiteral("missing")), QStringLiteral("The PDF folder %1 does not exist")},
        {regularFile, QStringLiteral("The PDF folder %1 is not a folder")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pdfFolder.toStdString());
        // A --pdf-dir that is missing or is a regular file ends the run with code 1 rather than
        // the usage code 2. The message is the last line of standardError, and neither file is
        // touched.
        const ProgramRun run = batch({QStringLiteral("--pdf-dir"), c.pdfFolder, path});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.lastErrorLine(), c.message.arg(c.pdfFolder));
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_TRUE(QFile::exists(regularFile));
    }
}

} // namespace
