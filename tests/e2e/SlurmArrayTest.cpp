// The README's Slurm recipe, examples/slurm/billprint-shards.sbatch, submitted
// as it stands to the Slurm cluster of this one machine that
// scripts/slurm-services.sh runs (SLURM_CONF): a job array of 4 tasks, each
// one shard of a folder of bill data files, to PDF files.

#include "BillDataFiles.h"
#include "PdfFiles.h"
#include "ProgramRun.h"
#include "ReportLines.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The number of array tasks the recipe runs, with task ids 0 to 3. mergedReport and the per-task
// checks loop over exactly this many.
constexpr int Tasks = 4;
// The input files are named bill-0001.txt to bill-0200.txt, and each test expects this many
// reports and PDFs.
constexpr int Inputs = 200;
// Two minutes. Bounds both waitForJob and the wait for task 1's first report lines.
constexpr int JobTimeoutMs = 120000;

// The number is zero-padded to four digits, so billName(7) gives "bill-0007" and sorting by name
// matches sorting by number.
QString billName(int number)
{
    return u"bill-%1"_s.arg(number, 4, 10, QLatin1Char('0'));
}

// A file that cannot be opened, such as a report not yet written, reads as empty. The polling loop
// for task 1 and mergedReport both rely on this.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SlurmArrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SLURM_CONF must name an existing file; otherwise every test stops here before touching
        // the cluster.
        ASSERT_TRUE(QFile::exists(qEnvironmentVariable("SLURM_CONF")))
            << "start the Slurm cluster first: eval \"$(bash scripts/slurm-services.sh start)\"";
        ASSERT_TRUE(directory_.isValid());
        for (const char *folder : {"in", "out", "reports", "bin"})
            ASSERT_TRUE(QDir(directory_.path()).mkpath(QString::fromLatin1(folder)));
        // The program the recipe calls by name. BILLPRINT_SLOW_TASK: that
        // task takes 100 ms longer to delete each file, so that it can be
        // caught midway.
        QFile program(path(u"bin/BillPrintQZMW"_s));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // Every task execs the real binary with its own arguments. When BILLPRINT_SLOW_TASK is
        // unset, it expands to an empty string, which never equals a task id, so no task runs
        // under strace.
        program.write("#!/bin/sh\n"
                      "if [ \"$SLURM_ARRAY_TASK_ID\" = \"${BILLPRINT_SLOW_TASK:-}\" ]; then\n"
                      "  exec strace -f -qq -o /dev/null -e trace=unlinkat -e inject=unlinkat:delay_exit=100000 "
                      "\"" BILLPRINT_BINARY "\" \"$@\"\n"
                      "fi\n"
                      "exec \"" BILLPRINT_BINARY "\" \"$@\"\n");
        program.close();
        // The tasks find the wrapper by name on PATH, so it must be executable by its owner.
        ASSERT_TRUE(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
        for (int i = 1; i <= Inputs; ++i) {
            // investor(i) is the text later looked for in out/bill-NNNN.pdf, which ties each PDF
            // to its own input.
            ASSERT_TRUE(writeBillDataFile(path(u"in/"_s + billName(i) + u".txt"_s),
                                          documentLines(u"1"_s, u"0"_s, u","_s, u"\""_s, investor(i))));
        }
    }

    QString path(const QString &name) const { return directory_.filePath(name); }
    // Lists only files, hidden ones included, sorted by name. Subfolders are never counted as
    // leftovers.
    QStringList filesIn(const QString &folder) const { return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // A Slurm command run to its end, with the program of bin/ first on the
    // PATH that sbatch hands on to the tasks.
    ProgramRun slurm(const QString &command, const QStringList &arguments) const
    {
        ProgramRun run{command, arguments};
        // Without DISPLAY, the program and the tasks sbatch starts have no display to use.
        run.environment.remove(u"DISPLAY"_s);
        run.environment.insert(u"PATH"_s, path(u"bin"_s) + u':' + run.environment.value(u"PATH"_s));
        // Set only while a slow task is wanted; the second job of the cancel test runs with it
        // cleared.
        if (!slowTask_.isEmpty())
            run.environment.insert(u"BILLPRINT_SLOW_TASK"_s, slowTask_);
        run.run();
        return run;
    }

    // Submits the recipe, one CPU a task to fit this machine; the job's id.
    QString submit() const
    {
        // Arguments are the in, out and reports folders in that order. The %A_%a pattern names
        // each task's output slurm-<job>_<task>.out, which the cancel test reads.
        const ProgramRun run = slurm(u"sbatch"_s, {u"--parsable"_s, u"--cpus-per-task=1"_s,
                                                   u"--output="_s + path(u"reports/slurm-%A_%a.out"_s),
                                                   QStringLiteral(BILLPRINT_SLURM_RECIPE), path(u"in"_s),
                                                   path(u"out"_s), path(u"reports"_s)});
        // EXPECT rather than ASSERT, because this function returns a value. With --parsable, the
        // output is "id" or "id;cluster", and only the part before ';' is kept.
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        return QString::fromUtf8(run.standardOutput).trimmed().section(u';', 0, 0);
    }

    // Waits until no task of the job is pending or running; false on time-out.
    bool waitForJob(const QString &job) const
    {
        // Polls every 200 ms, and each squeue call is itself run to its end.
        for (QDeadlineTimer deadline(JobTimeoutMs); !deadline.hasExpired(); QThread::msleep(200)) {
            const ProgramRun queue = slurm(u"squeue"_s, {u"--noheader"_s, u"--jobs="_s + job});
            // A failing squeue keeps the loop polling, so it never counts as the job having ended.
            if (queue.exitCode == 0 && queue.standardOutput.trimmed().isEmpty())
                return true;
        }
        return false;
    }

    // Each task's state ("COMPLETED", "CANCELLED", ...) by its task id.
    QMap<int, QString> taskStates(const QString &job) const
    {
        QMap<int, QString> states;
        // With --oneliner, each array task is one line. A line such as "... ArrayTaskId=2 ...
        // JobState=COMPLETED ..." gives states[2] = "COMPLETED", and lines without ArrayTaskId are
        // skipped.
        const QString shown = QString::fromUtf8(slurm(u"scontrol"_s, {u"--oneliner"_s, u"show"_s, u"job"_s, job}).standardOutput);
        static const QRegularExpression task(u"ArrayTaskId=(\\d+) .*JobState=(\\S+)"_s);
        for (const QString &line : shown.split(u'\n', Qt::SkipEmptyParts)) {
            if (const QRegularExpressionMatch match = task.match(line); match.hasMatch())
                states.insert(match.captured(1).toInt(), match.captured(2));
        }
        return states;
    }

    QString reportOf(const QString &job, int task) const
    {
        return path(u"reports/report-%1_%2.jsonl"_s.arg(job).arg(task));
    }

    // The reports of the job's tasks merged as the README says: concatenated.
    QList<QJsonObject> mergedReport(const QString &job) const
    {
        // A task that wrote no report adds nothing to the concatenation.
        QByteArray merged;
        for (int task = 0; task < Tasks; ++task)
            merged += contentOf(reportOf(job, task));
        return reportLinesIn(merged);
    }

    QTemporaryDir directory_;
    QString slowTask_;
};

// How often each file was done, by its name, in the reports given.
QMap<QString, int> timesDone(const QList<QJsonObject> &report)
{
    QMap<QString, int> done;
    for (const QJsonObject &line : report) {
        // Every report line must say "done". The key is the bare file name, so report paths
        // compare with names from filesIn.
        EXPECT_EQ(line[u"status"_s].toString(), u"done"_s) << line[u"file"_s].toString().toStdString();
        ++done[QFileInfo(line[u"file"_s].toString()).fileName()];
    }
    return done;
}

// Task ids 0 to 3, all completed: the expected end of a job with no cancelled task.
const QMap<int, QString> AllCompleted{{0, u"COMPLETED"_s}, {1, u"COMPLETED"_s}, {2, u"COMPLETED"_s},
                                      {3, u"COMPLETED"_s}};

TEST_F(SlurmArrayTest, FourTasksDoEveryFileOfTheFolderOnce)
{
    const QString job = submit();
    ASSERT_TRUE(waitForJob(job)) << "job " << job.toStdString() << " did not end";

    EXPECT_EQ(taskStates(job), AllCompleted);
    // The in folder ends empty, so each input is removed once it is done.
    EXPECT_TRUE(filesIn(u"in"_s).isEmpty());
    for (int task = 0; task < Tasks; ++task)
        EXPECT_FALSE(contentOf(reportOf(job, task)).isEmpty()) << "task " << task << " did nothing";
    const QList<QJsonObject> report = mergedReport(job);
    EXPECT_EQ(report.size(), Inputs);
    const QMap<QString, int> done = timesDone(report);
    // 200 lines and 200 distinct names together mean no file was reported twice.
    ASSERT_EQ(done.size(), Inputs);
    for (int i = 1; i <= Inputs; ++i) {
        SCOPED_TRACE(billName(i).toStdString());
        EXPECT_EQ(done.value(billName(i) + u".txt"_s), 1);
        EXPECT_TRUE(pdfText(path(u"out/"_s + billName(i) + u".pdf"_s)).contains(investor(i)));
    }
}

TEST_F(SlurmArrayTest, TheArrayRunAgainFinishesExactlyWhatACancelledTaskLeft)
{
    // Only task 1 runs under strace, so only its deletions are slowed.
    slowTask_ = u"1"_s;
    const QString first = submit();
    // Polls every 50 ms until task 1 has reported at least 5 files. The ASSERT in the body stops
    // the test once the deadline passes.
    for (QDeadlineTimer deadline(JobTimeoutMs); reportLinesIn(contentOf(reportOf(first, 1))).size() < 5;
         QThread::msleep(50))
        ASSERT_FALSE(deadline.hasExpired()) << "task 1 did not start";
    // The "<job>_1" form cancels task 1 alone; the other tasks run to completion.
    const ProgramRun cancel = slurm(u"scancel"_s, {first + u"_1"_s});
    ASSERT_EQ(cancel.exitCode, 0) << cancel.standardError.toStdString();
    ASSERT_TRUE(waitForJob(first));

    QMap<int, QString> expectedStates = AllCompleted;
    expectedStates[1] = u"CANCELLED"_s;
    EXPECT_EQ(taskStates(first), expectedStates);
    const QStringList left = filesIn(u"in"_s);
    // Files still in the folder show that the cancel came before task 1 finished its shard.
    ASSERT_FALSE(left.isEmpty()) << "task 1 ended before it was cancelled";
    const QMap<QString, int> doneFirst = timesDone(mergedReport(first));
    // Every input is either reported done or still in the folder, never both and never lost.
    EXPECT_EQ(doneFirst.size() + left.size(), Inputs) << "every file is done or left as it was";

    slowTask_.clear();
    // The same recipe over the same in folder, now with no slow task.
    const QString second = submit();
    ASSERT_TRUE(waitForJob(second));

    EXPECT_EQ(taskStates(second), AllCompleted);
    EXPECT_TRUE(filesIn(u"in"_s).isEmpty());
    const QMap<QString, int> doneSecond = timesDone(mergedReport(second));
    // QMap keys come out sorted, and filesIn is sorted by name, so equality means the second job
    // did exactly the leftover files.
    EXPECT_EQ(doneSecond.keys(), left);
    for (const QString &file : left)
        EXPECT_FALSE(doneFirst.contains(file)) << file.toStdString() << " done twice";
    // The other shards were finished by the first job, so their tasks report a summary of zero
    // documents.
    for (const int task : {0, 2, 3}) {
        EXPECT_TRUE(contentOf(path(u"reports/slurm-%1_%2.out"_s.arg(second).arg(task)))
                        .contains("0 documents: 0 done, 0 failed, 0 skipped, 0 without a document"))
            << "task " << task;
    }
    // The PDFs of both jobs together make one per input.
    EXPECT_EQ(filesIn(u"out"_s).size(), Inputs);
}

// What an operator copies is what the tests submit.
TEST(SlurmRecipe, TheReadmeShowsTheScriptTheTestsSubmit)
{
    const QStringList readme = QString::fromUtf8(contentOf(QStringLiteral(BILLPRINT_README))).split(u'\n');
    // indexOf gives -1 when no line is exactly this text.
    const qsizetype intro = readme.indexOf(u"The job-array script, `examples/slurm/billprint-shards.sbatch` (the tests"_s);
    ASSERT_GE(intro, 0);
    // The indented block after the introduction's blank line.
    QString shown;
    // Skips the introduction's two lines and the blank line after them. It then takes empty and
    // four-space-indented lines, dropping the indent with mid(4), until the first other line.
    for (qsizetype i = intro + 3; i < readme.size() && (readme[i].isEmpty() || readme[i].startsWith(u"    "_s)); ++i)
        shown += readme[i].mid(4) + u'\n';
    // Trimming both sides means blank lines at either end don't count.
    EXPECT_EQ(shown.trimmed(), QString::fromUtf8(contentOf(QStringLiteral(BILLPRINT_SLURM_RECIPE))).trimmed());
}

} // namespace
