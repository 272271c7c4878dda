#include "app/batch/BatchInputs.h"
#include "app/batch/BatchOptions.h"

#include "QStringPrinter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArrayList pathsOf(const std::vector<BatchInput> &inputs)
{
    QByteArrayList paths;
    for (const BatchInput &input : inputs)
        paths.append(input.path);
    return paths;
}

TEST(BatchInputs, ListOfLinesTakesEachLineAndRefusesOneWithANul)
{
    const QByteArray list("a.txt\r\n\n  \r\n\xd5\xc5.txt\nb.txt\0/other.txt\nlast.txt", 44);
    const std::vector<BatchInput> entries = BatchInputs::parseList(list, BatchInputs::ListFormat::Lines);

    EXPECT_EQ(pathsOf(entries),
              (QByteArrayList{"a.txt", "\xd5\xc5.txt", QByteArray("b.txt\0/other.txt", 16), "last.txt"}));
    EXPECT_TRUE(entries[0].refusal.isEmpty());
    EXPECT_TRUE(entries[1].refusal.isEmpty());
    // Never cut at the NUL: "b.txt" may be another investor's file.
    EXPECT_EQ(entries[2].refusal,
              u"line 5 of the list holds a NUL byte (--null reads lists that NUL bytes separate)"_s);
    EXPECT_TRUE(entries[3].refusal.isEmpty());
}

TEST(BatchInputs, NulSeparatedListTakesNamesAsTheyAre)
{
    const QByteArray list("a.txt\0line\nbreak.txt\0 blank first.txt\0\0", 39);
    const std::vector<BatchInput> entries = BatchInputs::parseList(list, BatchInputs::ListFormat::NulSeparated);

    EXPECT_EQ(pathsOf(entries), (QByteArrayList{"a.txt", "line\nbreak.txt", " blank first.txt"}));
    for (const BatchInput &entry : entries)
        EXPECT_TRUE(entry.refusal.isEmpty());
}

TEST(BatchInputs, FolderLeavesOutHiddenNamesAndTheFilesOfTheBatch)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    for (const char *name : {"b.txt", "a.txt", ".billprint-x", "report.jsonl", "list.txt"})
        QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    const std::vector<FileIdentity> leftOut = {*FileIdentity::at(folder + "/report.jsonl"),
                                               *FileIdentity::at(folder + "/list.txt")};

    const std::vector<BatchInput> inputs = BatchInputs::expand(BatchInputs::fromPaths({folder}), leftOut);

    EXPECT_EQ(pathsOf(inputs), (QByteArrayList{folder + "/a.txt", folder + "/b.txt"}));
}

TEST(BatchInputs, ListIsReadToItsEndFromAFifo)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(u"list"_s));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    std::thread writer([&fifo] {
        QFile file(QFile::decodeName(fifo));
        if (file.open(QIODevice::WriteOnly)) {
            file.write("a.txt\n");
            file.flush();
            QThread::msleep(100); // a reader that stopped at the first pause would miss the rest
            file.write("b.txt\n");
        }
    });
    const std::optional<QByteArray> list = BatchInputs::readList(fifo, [] { return true; });
    writer.join();
    EXPECT_EQ(list, QByteArray("a.txt\nb.txt\n"));
}

TEST(BatchInputs, ListReadingStopsWhenToldWhileTheWriterKeepsItWaiting)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(u"list"_s));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    for (const bool writerComes : {false, true}) {
        SCOPED_TRACE(writerComes);
        // A writer that has written a line and keeps the list open; O_RDWR
        // opens a FIFO without waiting for its reader.
        const int writer = writerComes ? ::open(fifo.constData(), O_RDWR) : -1;
        ASSERT_EQ(writer >= 0, writerComes);
        if (writerComes) {
            ASSERT_EQ(::write(writer, "a.txt\n", 6), 6);
        }
        QElapsedTimer clock;
        clock.start();
        const std::optional<QByteArray> list =
            BatchInputs::readList(fifo, [&clock] { return clock.elapsed() < 500; });
        EXPECT_FALSE(list.has_value());
        EXPECT_LT(clock.elapsed(), 2000);
        if (writerComes)
            ::close(writer);
    }
}

TEST(BatchOptions, NullSeparatedListsNeedAList)
{
    const char *withList[] = {"BillPrintQZMW", "--batch", "a", "b", "--files-from", "-", "--null"};
    const BatchOptions options = BatchOptions::parse(int(std::size(withList)), withList);
    EXPECT_TRUE(options.rejection.isEmpty()) << options.rejection.toStdString();
    EXPECT_TRUE(options.nullSeparated);

    const char *withoutList[] = {"BillPrintQZMW", "--batch", "a", "b", "--null", "in"};
    EXPECT_EQ(BatchOptions::parse(int(std::size(withoutList)), withoutList).rejection, u"--null needs --files-from"_s);
}

} // namespace
