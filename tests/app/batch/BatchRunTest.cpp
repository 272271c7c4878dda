// The batch's loop in the process, with a stand-in for the print queue, as a
// build loop is tested with a fake command runner: a queue without room, a
// close while the batch waits for room or while its list is still being read.

#include "app/batch/BatchOptions.h"
#include "app/batch/BatchRun.h"
#include "errors/Error.h"

#include "GeneratedBillData.h"
#include "QStringPrinter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The queue of a printer that prints only while `printing`, and that refuses
// a job as not possible while `capacity` jobs wait on it, as CUPS does beyond
// its MaxJobs. It learns what the printer did when it is asked about its jobs.
class StandInQueue : public PrintQueue {
public:
    const QString &name() const override { return name_; }

    int submit(const QByteArray &pdf, const QString &) override
    {
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        if (notCompleted_.size() >= capacity && jobsNotCompleted() >= capacity)
            throw Error(ErrorKind::PrintQueueFull, {name_, u"Too many active jobs"_s});
        jobs.push_back(int(jobs.size()) + 1);
        notCompleted_.push_back(jobs.back());
        mostOnQueue = std::max(mostOnQueue, notCompleted_.size());
        if (whenSubmitted)
            whenSubmitted();
        return jobs.back();
    }

    std::size_t jobsNotCompleted() override
    {
        if (printing)
            notCompleted_.clear();
        if (whenAsked)
            whenAsked();
        return notCompleted_.size();
    }

    std::size_t jobsNotKnownCompleted() const override { return notCompleted_.size(); }

    std::size_t capacity = SIZE_MAX;
    bool printing = false;
    std::function<void()> whenAsked;
    std::function<void()> whenSubmitted;

    std::vector<int> jobs; // in the order sent
    std::size_t mostOnQueue = 0;

private:
    const QString name_ = u"StandIn"_s;
    std::vector<int> notCompleted_;
};

class BatchRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        messages_ = std::fopen(QFile::encodeName(path(u"messages.txt"_s)).constData(), "w+");
        ASSERT_NE(messages_, nullptr);
    }
    void TearDown() override { std::fclose(messages_); }

    QString path(const QString &name) const { return dir_.filePath(name); }

    // `count` statements in the folder `folder`; their paths in name order.
    QStringList writeInputs(const QString &folder, int count) const
    {
        QDir().mkpath(path(folder));
        QStringList paths;
        for (int i = 1; i <= count; ++i) {
            paths << path(u"%1/bill-%2.txt"_s.arg(folder).arg(i, 2, 10, QLatin1Char('0')));
            QFile file(paths.last());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(statementFile(commonNames(), 1, 1));
        }
        return paths;
    }

    // A batch printing to a stand-in queue, set up by `setUp` and left in
    // `queue`; its messages to messages(), its report to report().
    // `takeCloseRequest`: what the close signals' pipe holds, which the batch
    // reads while it is busy.
    BatchRun batch(const QStringList &arguments, StandInQueue *&queue,
                   std::function<void(StandInQueue &queue)> setUp = {},
                   std::function<bool()> takeCloseRequest = [] { return false; })
    {
        QByteArrayList argv{"BillPrintQZMW", "--batch", "field separator,", "quote mark is:@", "--report",
                            QFile::encodeName(report())};
        for (const QString &argument : arguments)
            argv << QFile::encodeName(argument);
        std::vector<const char *> pointers;
        for (const QByteArray &argument : argv)
            pointers.push_back(argument.constData());
        BatchSurroundings surroundings;
        surroundings.openPrintQueue = [&queue, setUp](const QString &, std::function<bool()>) {
            auto standIn = std::make_unique<StandInQueue>();
            if (setUp)
                setUp(*standIn);
            queue = standIn.get();
            return standIn;
        };
        surroundings.messages = messages_;
        surroundings.takeCloseRequest = std::move(takeCloseRequest);
        return BatchRun(BatchOptions::parse(int(pointers.size()), pointers.data()), std::move(surroundings));
    }

    QString report() const { return path(u"report.jsonl"_s); }

    QList<QJsonObject> reportLines() const
    {
        QFile file(report());
        QList<QJsonObject> lines;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    lines.append(QJsonDocument::fromJson(line).object());
            }
        }
        return lines;
    }

    // What the operator was told.
    QString messages() const
    {
        QFile file(path(u"messages.txt"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    QTemporaryDir dir_;
    std::FILE *messages_ = nullptr;
};

TEST_F(BatchRunTest, ABatchLargerThanTheQueueWaitsForRoomAndPrintsEveryDocumentInOrder)
{
    const struct {
        const char *name;
        QStringList options;
        std::size_t capacity;
        std::size_t mostOnQueue;
    } cases[] = {
        // The queue refuses the sixth job while five of the batch wait on it.
        {"full queue", {}, 5, 5},
        // The batch itself keeps no more than three there.
        {"max-queued", {u"--max-queued"_s, u"3"_s}, SIZE_MAX, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QString::fromLatin1(c.name);
        constexpr int Inputs = 12;
        const QStringList inputs = writeInputs(folder, Inputs);
        StandInQueue *queue = nullptr;
        BatchRun run = batch(c.options + QStringList{path(folder)}, queue, [&c](StandInQueue &queue) {
            queue.capacity = c.capacity;
            // The printer is out of paper when the batch starts, and back
            // once the batch waits for it.
            queue.whenAsked = [&queue, asked = 0]() mutable { queue.printing = ++asked >= 2; };
        });

        EXPECT_EQ(run.exec(), 0) << messages().toStdString();
        ASSERT_NE(queue, nullptr);
        EXPECT_EQ(queue->mostOnQueue, c.mostOnQueue);
        const QList<QJsonObject> lines = reportLines();
        ASSERT_EQ(lines.size(), Inputs);
        for (int i = 0; i < Inputs; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i][u"file"_s].toString(), inputs[i]);
            EXPECT_EQ(lines[i][u"status"_s].toString(), u"done"_s);
            EXPECT_EQ(lines[i][u"output"_s].toInt(), i + 1) << "jobs in input order";
            EXPECT_FALSE(QFile::exists(inputs[i]));
        }
        // No terminal: a line when the wait starts and one when it ends.
        EXPECT_TRUE(messages().contains(
            u"Waiting for room on the print queue StandIn: %1 jobs of this batch are on it\n"_s.arg(c.mostOnQueue)))
            << messages().toStdString();
        EXPECT_TRUE(messages().contains(u"The wait for room on the print queue StandIn has ended\n"_s));
        QFile::resize(path(u"messages.txt"_s), 0);
        std::rewind(messages_);
    }
}

TEST_F(BatchRunTest, ACloseWhileWaitingForRoomEndsTheBatchAtOnce)
{
    constexpr int Inputs = 6;
    const QStringList inputs = writeInputs(u"in"_s, Inputs);
    StandInQueue *queue = nullptr;
    QElapsedTimer sinceClose;
    BatchRun *closing = nullptr;
    // The printer never prints; the close comes as the wait begins.
    BatchRun run = batch({u"--max-queued"_s, u"2"_s, path(u"in"_s)}, queue, [&](StandInQueue &queue) {
        queue.whenAsked = [&] {
            if (!sinceClose.isValid()) {
                sinceClose.start();
                closing->requestClose();
            }
        };
    });
    closing = &run;

    EXPECT_EQ(run.exec(), 1);
    EXPECT_LT(sinceClose.elapsed(), 1000);
    EXPECT_EQ(queue->jobs.size(), 2U);
    EXPECT_EQ(reportLines().size(), 2);
    for (int i = 0; i < Inputs; ++i)
        EXPECT_EQ(QFile::exists(inputs[i]), i >= 2) << i;
    EXPECT_TRUE(messages().contains(u"Waiting for room on the print queue StandIn: 2 jobs of this batch are on it\n"
                                    u"The wait for room on the print queue StandIn has ended\n"_s))
        << messages().toStdString();
    EXPECT_TRUE(messages().endsWith(u"Stopped: 4 files were not finished and are kept\n"_s));
}

TEST_F(BatchRunTest, ACloseWhileTheListIsReadEndsTheRunBeforeAnyFileStarts)
{
    const QStringList inputs = writeInputs(u"in"_s, 1);
    const QByteArray fifo = QFile::encodeName(path(u"list"_s));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    for (const bool writerComes : {false, true}) {
        SCOPED_TRACE(writerComes);
        // A writer that has written a line and keeps the list open; O_RDWR
        // opens a FIFO without waiting for its reader.
        const int writer = writerComes ? ::open(fifo.constData(), O_RDWR) : -1;
        ASSERT_EQ(writer >= 0, writerComes);
        if (writerComes) {
            const QByteArray line = QFile::encodeName(inputs.first()) + '\n';
            ASSERT_EQ(::write(writer, line.constData(), size_t(line.size())), line.size());
        }
        StandInQueue *queue = nullptr;
        BatchRun run = batch({u"--files-from"_s, QFile::decodeName(fifo)}, queue);
        QTimer::singleShot(500, [&run] { run.requestClose(); });
        QElapsedTimer clock;
        clock.start();

        EXPECT_EQ(run.exec(), 1);
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(messages(),
                  u"The run was stopped while the list %1 was being read; no file was started.\n"_s.arg(
                      QFile::decodeName(fifo)));
        EXPECT_EQ(queue, nullptr);
        EXPECT_TRUE(QFile::exists(inputs.first()));
        if (writerComes)
            ::close(writer);
        QFile::resize(path(u"messages.txt"_s), 0);
        std::rewind(messages_);
    }
}

TEST_F(BatchRunTest, ACloseWhileDocumentsAreReadyFasterThanTheyAreFinishedStopsTheBatch)
{
    constexpr int Inputs = 12;
    const QStringList inputs = writeInputs(u"in"_s, Inputs);
    StandInQueue *queue = nullptr;
    BatchRun *closing = nullptr;
    bool signalled = false;
    // Each job takes the queue 50 ms, so that the next documents are always
    // built and waiting; the close comes with the third job, as a signal
    // does: a byte on the pipe and a request through the event loop.
    BatchRun run = batch(
        {u"--jobs"_s, u"1"_s, path(u"in"_s)}, queue,
        [&](StandInQueue &queue) {
            queue.printing = true;
            queue.whenSubmitted = [&] {
                QThread::msleep(50);
                if (queue.jobs.size() == 3) {
                    signalled = true;
                    closing->requestClose();
                }
            };
        },
        [&signalled] { return std::exchange(signalled, false); });
    closing = &run;

    EXPECT_EQ(run.exec(), 1);
    const std::size_t printed = queue->jobs.size();
    EXPECT_LT(printed, std::size_t(Inputs)) << "the close was not taken up";
    EXPECT_EQ(reportLines().size(), qsizetype(printed));
    for (int i = 0; i < Inputs; ++i)
        EXPECT_EQ(QFile::exists(inputs[i]), std::size_t(i) >= printed) << i;
    EXPECT_TRUE(messages().endsWith(u"Stopped: %1 files were not finished and are kept\n"_s.arg(Inputs - printed)))
        << messages().toStdString();
}

} // namespace
