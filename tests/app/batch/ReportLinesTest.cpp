// What a batch tells about each input: its line in the report file, and the
// summary and problem lines on standard error.

#include "app/batch/BatchTally.h"
#include "app/batch/ReportLines.h"
#include "errors/Error.h"

#include "QStringPrinter.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using Status = DocumentOutcome::Status;

// Sets only the status, pages and message; paths and job id stay at their defaults unless a test
// sets them.
DocumentOutcome outcome(Status status, int pages = 0, const QString &message = {})
{
    DocumentOutcome outcome;
    outcome.status = status;
    outcome.pages = pages;
    outcome.message = message;
    return outcome;
}

class ReportLinesTest : public ::testing::Test {
protected:
    // A fresh path in each test's own temporary folder, so no test sees another's report.
    QByteArray reportPath() const { return QFile::encodeName(dir_.filePath(u"report.jsonl"_s)); }

    // The file's last newline leaves an empty piece after the split, which is skipped; a line that
    // is not a JSON object comes back as an empty object.
    QList<QJsonObject> linesWritten() const
    {
        QFile file(QFile::decodeName(reportPath()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QJsonObject> lines;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                lines.append(QJsonDocument::fromJson(line).object());
        }
        return lines;
    }

    // Removed with everything in it when the test ends.
    QTemporaryDir dir_;
};

// Each status maps to its own set of fields.
TEST_F(ReportLinesTest, OneLinePerInputWithTheFieldsOfItsStatus)
{
    DocumentOutcome toPdf = outcome(Status::Done, 2);
    toPdf.pdfPath = "/out/a.pdf";
    DocumentOutcome printed = outcome(Status::Done, 1);
    printed.jobId = 42;
    DocumentOutcome keptAfterItsDocument = outcome(Status::Done, 1, u"The file /in/c.txt changed after it was read"_s);
    // A document that was made but has a message keeps both its output and the message.
    keptAfterItsDocument.pdfPath = "/out/c.pdf";
    {
        // The report lives only inside these braces, so it is closed before the file is read back.
        ReportLines report(reportPath());
        report.write("/in/a.txt", toPdf);
        report.write("/in/b.txt", printed);
        report.write("/in/c.txt", keptAfterItsDocument);
        report.write("/in/d.txt", outcome(Status::Failed, 0, u"Cannot open file /in/d.txt."_s));
        report.write("/in/e.txt", outcome(Status::Skipped, 0, u"marked for the preview"_s));
        report.write("/in/f.txt", outcome(Status::NoDocument));
        report.write("/in/g.txt", outcome(Status::Duplicate, 0, u"the same file as /in/a.txt earlier in this batch"_s));
        report.write("/in/h.txt", outcome(Status::HeldByAnotherRun, 0, u"being printed by another run"_s));
    }

    const auto json = [](const char *text) { return QJsonDocument::fromJson(text).object(); };
    // Objects compare by key and value, so the order of keys in a line does not matter. "output"
    // is the PDF path as a string or the print job id as a number. "message" appears only when
    // there is one. HeldByAnotherRun is written as "skipped".
    const QList<QJsonObject> expected{
        json(R"({"file": "/in/a.txt", "status": "done", "pages": 2, "output": "/out/a.pdf"})"),
        json(R"({"file": "/in/b.txt", "status": "done", "pages": 1, "output": 42})"),
        json(R"({"file": "/in/c.txt", "status": "done", "pages": 1, "output": "/out/c.pdf",
                 "message": "The file /in/c.txt changed after it was read"})"),
        json(R"({"file": "/in/d.txt", "status": "failed", "pages": 0, "message": "Cannot open file /in/d.txt."})"),
        json(R"({"file": "/in/e.txt", "status": "skipped", "pages": 0, "message": "marked for the preview"})"),
        json(R"({"file": "/in/f.txt", "status": "no-document", "pages": 0})"),
        json(R"({"file": "/in/g.txt", "status": "duplicate", "pages": 0,
                 "message": "the same file as /in/a.txt earlier in this batch"})"),
        json(R"({"file": "/in/h.txt", "status": "skipped", "pages": 0, "message": "being printed by another run"})"),
    };
    // The lists compare in order, so the lines must come in the order they were written.
    EXPECT_EQ(linesWritten(), expected);
}

TEST_F(ReportLinesTest, PathsThatAreNotUtf8AlsoGiveTheirBytes)
{
    // "张三" in code page 936.
    DocumentOutcome done = outcome(Status::Done, 1);
    // Both paths hold bytes that are not UTF-8; the readable field and its "_bytes" twin are
    // checked for each.
    done.pdfPath = "/out/\xd5\xc5\xc8\xfd.pdf";
    {
        ReportLines report(reportPath());
        report.write("/in/\xd5\xc5\xc8\xfd.txt", done);
        report.write("/in/plain.txt", outcome(Status::NoDocument));
    }

    const QList<QJsonObject> lines = linesWritten();
    ASSERT_EQ(lines.size(), 2);
    // "file" is the path decoded for reading, while "file_bytes" holds the exact bytes in base64,
    // so the path can be rebuilt even when decoding is not exact.
    EXPECT_EQ(lines[0][u"file"_s].toString(), u"/in/张三.txt"_s);
    EXPECT_EQ(QByteArray::fromBase64(lines[0][u"file_bytes"_s].toString().toLatin1()), "/in/\xd5\xc5\xc8\xfd.txt");
    EXPECT_EQ(lines[0][u"output"_s].toString(), u"/out/张三.pdf"_s);
    EXPECT_EQ(QByteArray::fromBase64(lines[0][u"output_bytes"_s].toString().toLatin1()), "/out/\xd5\xc5\xc8\xfd.pdf");
    // A path that is already UTF-8 gets no "_bytes" field.
    EXPECT_FALSE(lines[1].contains(u"file_bytes"_s));
}

// A folder cannot be opened as a file to write. The text after the colon is the system's reason,
// so only the start is checked.
TEST_F(ReportLinesTest, AReportThatCannotBeMadeNamesItself)
{
    const QByteArray folder = QFile::encodeName(dir_.path());
    try {
        ReportLines report(folder);
        FAIL() << "a folder was taken as the report";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().startsWith(u"Cannot write the report %1: "_s.arg(dir_.path())))
            << error.message().toStdString();
    }
}

// isReportAt() must say yes only to a whole file of report lines and no to everything else,
// without blocking on a FIFO or failing on a missing path.
TEST_F(ReportLinesTest, AReportIsKnownByItsLinesAndNothingElseIsTakenForOne)
{
    {
        ReportLines report(reportPath());
        report.write("/in/a.txt", outcome(Status::Done, 1));
        report.write("/in/b.txt", outcome(Status::Failed, 0, u"Cannot open file /in/b.txt."_s));
    }
    QFile written(QFile::decodeName(reportPath()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray report = written.readAll();
    const QByteArray fifo = QFile::encodeName(dir_.filePath(u"fifo"_s));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);

    EXPECT_TRUE(ReportLines::isReportAt(reportPath()));
    EXPECT_FALSE(ReportLines::isReportAt(fifo)) << "and does not wait for a writer";
    EXPECT_FALSE(ReportLines::isReportAt(QFile::encodeName(dir_.filePath(u"missing.jsonl"_s))));
    const struct {
        const char *name;
        QByteArray content;
    } others[] = {
        {"empty", ""},
        {"a bill data file", "1\n0\n20240101\n20241231\n\"1\",\"张三\"\n"},
        {"other JSON Lines", "{\"file\":\"a\",\"status\":\"done\"}\n"},
        {"a report with a line of something else", report + "{\"note\":1}\n"},
        {"a report cut inside a line", report.left(report.size() - 20)},
    };
    for (const auto &other : others) {
        SCOPED_TRACE(other.name);
        const QString path = dir_.filePath(QString::fromLatin1(other.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(other.content);
        file.close();
        // Each of these is written as a plain file before the check, so only its content decides.
        EXPECT_FALSE(ReportLines::isReportAt(QFile::encodeName(path)));
    }
}

TEST(BatchTally, SummaryAndProblemsInInputOrder)
{
    // Five inputs but only four counted: finished() is 4 and allDone() is false, while the summary
    // still totals all 5.
    BatchTally tally(5);
    tally.count("/in/a.txt", outcome(Status::Done, 1));
    tally.count("/in/\xd5\xc5.txt", outcome(Status::Failed, 0, u"Cannot open file /in/张.txt."_s));
    tally.count("/in/c.txt", outcome(Status::Skipped, 0, u"marked for the preview"_s));
    tally.count("/in/d.txt", outcome(Status::NoDocument));
    EXPECT_FALSE(tally.allDone());
    EXPECT_EQ(tally.finished(), 4U);

    EXPECT_EQ(tally.summary(), u"5 documents: 1 done, 1 failed, 1 skipped, 1 without a document"_s);
    // Only failed and skipped inputs are listed, in the order they were counted. Each gives its
    // path decoded for reading, then its message; done and no-document inputs are not listed.
    EXPECT_EQ(tally.problems(), (QStringList{u"/in/张.txt: Cannot open file /in/张.txt."_s,
                                             u"/in/c.txt: marked for the preview"_s}));
}

// All four statuses here count toward allDone(). In the summary, the one held by another run is
// counted as skipped and the duplicate gets its own count.
TEST(BatchTally, AllDoneWhenEveryInputIsDoneNamesNoDocumentIsADuplicateOrAnotherRuns)
{
    BatchTally tally(4);
    tally.count("/in/a.txt", outcome(Status::Done, 1));
    EXPECT_FALSE(tally.allDone()); // the others not finished yet
    tally.count("/in/b.txt", outcome(Status::NoDocument));
    tally.count("/in/c.txt", outcome(Status::Duplicate, 0, u"the same file as /in/a.txt earlier in this batch"_s));
    tally.count("/in/d.txt", outcome(Status::HeldByAnotherRun, 0, u"being printed by another run"_s));
    EXPECT_TRUE(tally.allDone());

    EXPECT_EQ(tally.summary(), u"4 documents: 1 done, 0 failed, 1 skipped, 1 without a document, 1 duplicates"_s);
    // Duplicates and inputs held by another run still show up as problems, even though the batch
    // counts as all done.
    EXPECT_EQ(tally.problems(), (QStringList{u"/in/c.txt: the same file as /in/a.txt earlier in this batch"_s,
                                             u"/in/d.txt: being printed by another run"_s}));
}

} // namespace
