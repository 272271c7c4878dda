// Batches that meet the same bill data file: named twice in one batch, held by
// another run, or shared out between runs with --shard.

#include "BillDataFiles.h"
#include "PdfFiles.h"
#include "PrintQueue.h"
#include "ProgramRun.h"
#include "ReportLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty array when the file cannot be opened, so a report that was never written reads as
// having no lines.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class BatchSharedFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        ASSERT_TRUE(QDir(directory_.path()).mkpath(u"in"_s));
        ASSERT_TRUE(QDir(directory_.path()).mkpath(u"out"_s));
    }

    QString path(const QString &name) const { return directory_.filePath(name); }

    // A one-page statement of investor `number` at in/NAME.
    QString statement(const QString &name, int number) const
    {
        const QString file = path(u"in/"_s + name);
        EXPECT_TRUE(writeBillDataFile(file, documentLines(u"1"_s, u"0"_s, u","_s, u"\""_s, investor(number))));
        return file;
    }

    // Unlike the helper in the other batch test, this builds the run but does not start it, so a
    // test can set whileRunning, as the shard test does, before calling run().
    static ProgramRun batch(const QStringList &rest)
    {
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY),
                       QStringList{u"--batch"_s, u"field separator,"_s, u"quote mark is:@"_s} + rest};
        run.environment.remove(u"DISPLAY"_s);
        return run;
    }

    QTemporaryDir directory_;
};

TEST_F(BatchSharedFilesTest, AFileNamedAgainIsADuplicateOfItsFirstEntryAndIsDoneOnce)
{
    const struct {
        const char *mode;
        // An empty list sends the jobs to the default printer.
        QStringList output; // the default printer without
    } modes[] = {{"to PDF", {u"--pdf-dir"_s, path(u"out"_s)}}, {"printed", {}}};
    for (const auto &mode : modes) {
        SCOPED_TRACE(mode.mode);
        const QString first = statement(u"a.txt"_s, 1);
        const QString other = statement(u"b.txt"_s, 2);
        // A hard link gives a second name for a.txt's file, so the duplicate check must compare
        // the files themselves, not their names.
        const QString hardLink = path(u"in/a-link.txt"_s);
        ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(hardLink).constData()), 0);
        ASSERT_TRUE(PrintQueue::waitUntilIdle());
        const int jobsBefore = PrintQueue::completedJobCount();

        // The inputs are first, other, hardLink and first again: both the link and the repeated
        // name are duplicates of the first entry.
        ProgramRun run = batch(mode.output
                               + QStringList{u"--report"_s, path(u"report.jsonl"_s), first, other, hardLink, first});
        run.run();

        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(
            u"4 documents: 2 done, 0 failed, 0 skipped, 0 without a document, 2 duplicates\n"_s))
            << run.standardError.toStdString();
        const QString duplicate = u"the same file as %1 earlier in this batch"_s.arg(first);
        EXPECT_TRUE(run.standardError.contains(hardLink + u": "_s + duplicate)) << run.standardError.toStdString();
        const QList<QJsonObject> lines = reportLinesIn(contentOf(path(u"report.jsonl"_s)));
        ASSERT_EQ(lines.size(), 4);
        const QStringList statuses{u"done"_s, u"done"_s, u"duplicate"_s, u"duplicate"_s};
        const QStringList messages{{}, {}, duplicate, duplicate};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i][u"status"_s].toString(), statuses[i]);
            EXPECT_EQ(lines[i][u"message"_s].toString(), messages[i]);
        }
        // Deleted once, under the name that was done; its other name stays.
        EXPECT_EQ(filesIn(path(u"in"_s)), QStringList{u"a-link.txt"_s});
        ASSERT_TRUE(PrintQueue::waitUntilIdle());
        // Printed mode queues exactly two jobs; PDF mode queues none.
        EXPECT_EQ(PrintQueue::completedJobCount() - jobsBefore, mode.output.isEmpty() ? 2 : 0);
        if (!mode.output.isEmpty()) {
            EXPECT_EQ(filesIn(path(u"out"_s)), (QStringList{u"a.pdf"_s, u"b.pdf"_s}));
        }
        // The link is removed so that the next mode can create it again with link(). statement()
        // writes a.txt and b.txt anew for each mode.
        QFile::remove(hardLink);
    }
}

TEST_F(BatchSharedFilesTest, AFileAnotherRunHoldsIsSkippedAndKeptWithoutFailingTheBatch)
{
    const QString held = statement(u"held.txt"_s, 1);
    const QString free = statement(u"free.txt"_s, 2);
    // The lock a run holds on its file from reading to deleting.
    const int lock = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    ProgramRun run = batch({u"--pdf-dir"_s, path(u"out"_s), u"--report"_s, path(u"report.jsonl"_s), held, free});
    run.run();
    ::close(lock);

    // A file held by another run is skipped and kept with exit code 0, unlike the preview skip in
    // the print test, which gave 1.
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(u"2 documents: 1 done, 0 failed, 1 skipped, 0 without a document\n"_s
                                           + held + u": being printed by another run\n"_s))
        << run.standardError.toStdString();
    EXPECT_EQ(filesIn(path(u"in"_s)), QStringList{u"held.txt"_s});
    EXPECT_EQ(filesIn(path(u"out"_s)), QStringList{u"free.pdf"_s});
    const QList<QJsonObject> lines = reportLinesIn(contentOf(path(u"report.jsonl"_s)));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0][u"status"_s].toString(), u"skipped"_s);
    EXPECT_EQ(lines[0][u"message"_s].toString(), u"being printed by another run"_s);
    EXPECT_EQ(lines[1][u"status"_s].toString(), u"done"_s);
}

TEST_F(BatchSharedFilesTest, TwoShardsOfOneFolderAtOnceDoEveryFileOnceWithoutMeetingEachOther)
{
    constexpr int Inputs = 60;
    QByteArray list;
    for (int i = 1; i <= Inputs; ++i)
        list += QFile::encodeName(statement(u"bill-%1.txt"_s.arg(i, 4, 10, QLatin1Char('0')), i)) + '\n';
    QFile listFile(path(u"list.txt"_s));
    ASSERT_TRUE(listFile.open(QIODevice::WriteOnly) && listFile.write(list) == list.size());
    listFile.close();

    // One shard takes the folder, the other the list of the same files.
    ProgramRun first = batch({u"--shard"_s, u"0/2"_s, u"--jobs"_s, u"2"_s, u"--pdf-dir"_s, path(u"out"_s),
                              u"--report"_s, path(u"report-0.jsonl"_s), path(u"in"_s)});
    ProgramRun second = batch({u"--shard"_s, u"1/2"_s, u"--jobs"_s, u"2"_s, u"--pdf-dir"_s, path(u"out"_s),
                               u"--report"_s, path(u"report-1.jsonl"_s), u"--files-from"_s, path(u"list.txt"_s)});
    // second.run() is called while first is running, so the two shards overlap on the same files.
    first.whileRunning = [&second](qint64) { second.run(); };
    first.run();

    EXPECT_EQ(first.exitCode, 0) << first.standardError.toStdString();
    EXPECT_EQ(second.exitCode, 0) << second.standardError.toStdString();
    const QList<QJsonObject> shares[] = {reportLinesIn(contentOf(path(u"report-0.jsonl"_s))),
                                         reportLinesIn(contentOf(path(u"report-1.jsonl"_s)))};
    QMap<QString, int> doneCount;
    for (const QList<QJsonObject> &lines : shares) {
        // Neither shard may end up empty. Every line must be done, and each base name must be
        // counted exactly once across both reports, with all 60 present.
        EXPECT_FALSE(lines.isEmpty());
        for (const QJsonObject &line : lines) {
            EXPECT_EQ(line[u"status"_s].toString(), u"done"_s) << line[u"file"_s].toString().toStdString();
            ++doneCount[QFileInfo(line[u"file"_s].toString()).fileName()];
        }
    }
    EXPECT_EQ(doneCount.size(), Inputs);
    for (auto entry = doneCount.cbegin(); entry != doneCount.cend(); ++entry)
        EXPECT_EQ(entry.value(), 1) << entry.key().toStdString();
    EXPECT_TRUE(filesIn(path(u"in"_s)).isEmpty());
    EXPECT_EQ(filesIn(path(u"out"_s)).size(), Inputs);
}

TEST_F(BatchSharedFilesTest, AShardThatGetsNoInputEndsNormallyAndTouchesNothing)
{
    // Their base names hash to 7376 and 2009 of 10000.
    const QString files[] = {statement(u"bill-0001.txt"_s, 1), statement(u"bill-0002.txt"_s, 2)};

    ProgramRun run = batch({u"--shard"_s, u"0/10000"_s, u"--pdf-dir"_s, path(u"out"_s), u"--report"_s,
                            path(u"report.jsonl"_s), path(u"in"_s)});
    run.run();

    // No input falls to shard 0, so the run ends with code 0, its summary line is the last line of
    // standardError, both inputs are kept, and the report stays empty or is absent.
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(run.lastErrorLine(), u"0 documents: 0 done, 0 failed, 0 skipped, 0 without a document"_s);
    EXPECT_EQ(filesIn(path(u"in"_s)), (QStringList{u"bill-0001.txt"_s, u"bill-0002.txt"_s}));
    EXPECT_TRUE(filesIn(path(u"out"_s)).isEmpty());
    EXPECT_TRUE(contentOf(path(u"report.jsonl"_s)).isEmpty());
}

} // namespace
