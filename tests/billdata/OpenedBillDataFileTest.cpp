/*
 * Checks OpenedBillDataFile, which opens a bill file by its raw path bytes and takes a lock on it.
 * BillDataFile::load reads the file's lines through it, and deleteIfUnchanged removes the file
 * only if it is the same, unmodified file that was read. Each test writes files into its own
 * temporary directory with stdio, so names stay bytes. Failures are checked by their exact
 * message: a thrown Error from the constructor, or a returned string from deleteIfUnchanged, where
 * std::nullopt means there is nothing to report.
 */
#include "billdata/BillDataFile.h"
#include "billdata/OpenedBillDataFile.h"

#include "errors/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class OpenedBillDataFileTest : public ::testing::Test {
public:
    // Joins the temporary directory, encoded to local bytes, with a byte name, so names that do
    // not decode still reach the file system unchanged.
    QByteArray path(const QByteArray &name) const { return QFile::encodeName(dir_.path()) + '/' + name; }

    // By the name's bytes, which the locale may not decode.
    QByteArray write(const QByteArray &name, const QByteArray &bytes, const char *mode = "wb")
    {
        // Mode "wb" truncates or creates the file, and "ab" appends to it.
        std::FILE *file = std::fopen(path(name).constData(), mode);
        EXPECT_NE(file, nullptr);
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
        std::fclose(file);
        return path(name);
    }

    static bool exists(const QByteArray &path)
    {
        // Uses lstat, so a symlink counts as existing by itself, even when it dangles.
        struct stat status = {};
        return ::lstat(path.constData(), &status) == 0;
    }

    // The file object lives only inside the try block, so any lock it took is released before this
    // returns. An empty result means the open succeeded.
    static QString openFailure(const QByteArray &path)
    {
        try {
            OpenedBillDataFile file(path);
        } catch (const Error &error) {
            return error.message();
        }
        return {};
    }

    // Each test gets a fresh directory, which is removed with the fixture.
    QTemporaryDir dir_;
};

TEST_F(OpenedBillDataFileTest, ReadsAndDeletesTheFileItRead)
{
    // The lines are split on CRLF and come back without their line ends.
    const QByteArray bill = write("bill.txt", "0\r\n1\r\n");
    OpenedBillDataFile file(bill);
    EXPECT_EQ(BillDataFile::load(file), (QStringList{u"0"_s, u"1"_s}));
    EXPECT_EQ(file.deleteIfUnchanged(), std::nullopt);
    EXPECT_FALSE(exists(bill));

    // Once is enough: a file put there afterwards is another investor's.
    write("bill.txt", "1\r\n");
    // deleteIfUnchanged acts only once. The second call neither deletes the new file nor reports
    // anything.
    EXPECT_EQ(file.deleteIfUnchanged(), std::nullopt);
    EXPECT_TRUE(exists(bill));
}

TEST_F(OpenedBillDataFileTest, OpensByTheNamesOwnBytes)
{
    // "账单.txt" in code page 936: not UTF-8, whatever the locale says.
    const QByteArray bill = write("\xd5\xcb\xb5\xa5.txt", "1\r\n");
    // The constructor is given the bytes exactly as written, with no decoding on the way.
    OpenedBillDataFile file(bill);
    EXPECT_EQ(BillDataFile::load(file), QStringList{u"1"_s});
    EXPECT_EQ(file.deleteIfUnchanged(), std::nullopt);
    EXPECT_FALSE(exists(bill));
}

TEST_F(OpenedBillDataFileTest, ReadsThroughASymlink)
{
    const QByteArray target = write("target.txt", "1\r\n");
    const QByteArray link = path("link.txt");
    ASSERT_EQ(::symlink(target.constData(), link.constData()), 0);
    OpenedBillDataFile file(link);
    EXPECT_EQ(BillDataFile::load(file), QStringList{u"1"_s});
    EXPECT_EQ(file.deleteIfUnchanged(), std::nullopt);
    // Deleting through a symlink removes the link itself; the test checks only the link with
    // lstat.
    EXPECT_FALSE(exists(link));
}

TEST_F(OpenedBillDataFileTest, OpensOnlyRegularFiles)
{
    const QByteArray fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QByteArray directory = path("directory");
    ASSERT_EQ(::mkdir(directory.constData(), 0700), 0);
    const QByteArray danglingLink = path("dangling");
    ASSERT_EQ(::symlink(path("nothing").constData(), danglingLink.constData()), 0);

    // A FIFO, a directory, a dangling link, a missing name and an empty path all fail with the
    // same "Cannot open file" message.
    for (const QByteArray &named : {fifo, directory, danglingLink, path("missing"), QByteArray()}) {
        // A FIFO without a writer must not make the open wait for one.
        auto failure = std::async(std::launch::async, [&named] { return openFailure(named); });
        // The open runs on another thread with a 10-second bound, so an open that blocks fails
        // this assertion instead of hanging the suite.
        ASSERT_EQ(failure.wait_for(std::chrono::seconds(10)), std::future_status::ready) << named.constData();
        EXPECT_EQ(failure.get(), u"Cannot open file "_s + QFile::decodeName(named));
    }
    // A failed open leaves the FIFO and the directory in place.
    EXPECT_TRUE(exists(fifo));
    EXPECT_TRUE(exists(directory));
}

TEST_F(OpenedBillDataFileTest, ASecondOpenFailsWhileTheFirstHoldsTheFile)
{
    const QByteArray bill = write("bill.txt", "1\r\n");
    {
        OpenedBillDataFile first(bill);
        // While the first object holds the lock, a second open of the same path fails with the
        // "being printed by another run" message.
        EXPECT_EQ(openFailure(bill), u"The file "_s + QFile::decodeName(bill) + u" is being printed by another run"_s);
    }
    EXPECT_EQ(openFailure(bill), QString()); // released with the first
    EXPECT_TRUE(exists(bill));
}

TEST_F(OpenedBillDataFileTest, ALookAtAFileNeitherWaitsForItsLockNorTakesItNorDeletes)
{
    const QByteArray bill = write("bill.txt", "1\r\n");
    {
        OpenedBillDataFile held(bill);
        // lookAt reads the file even while another object holds its lock.
        EXPECT_EQ(BillDataFile::lookAt(bill), QStringList{u"1"_s});
    }
    // An open with Lock::None does not block a locking open, and it refuses to delete with its own
    // message, leaving the file in place.
    OpenedBillDataFile look(bill, OpenedBillDataFile::Lock::None);
    EXPECT_EQ(openFailure(bill), QString());
    EXPECT_EQ(look.deleteIfUnchanged(),
              u"The file "_s + QFile::decodeName(bill) + u" was not deleted: it was opened without its lock"_s);
    EXPECT_TRUE(exists(bill));
}

TEST_F(OpenedBillDataFileTest, KeepsAFileThatChangedAfterItWasRead)
{
    const QString changed = u" was not deleted: it changed after it was read"_s;
    const struct {
        const char *name;
        std::function<void(OpenedBillDataFileTest &)> change;
    } cases[] = {
        {"appended", [](OpenedBillDataFileTest &t) { t.write("bill.txt", "\"3\"\r\n", "ab"); }},
        {"replaced", [](OpenedBillDataFileTest &t) {
             const QByteArray other = t.write("other.txt", "1\r\n");
             ASSERT_EQ(::rename(other.constData(), t.path("bill.txt").constData()), 0);
         }},
    };
    for (const auto &c : cases) {
        const QByteArray bill = write("bill.txt", "1\r\n");
        OpenedBillDataFile file(bill);
        BillDataFile::load(file);
        c.change(*this);
        EXPECT_EQ(file.deleteIfUnchanged(), u"The file "_s + QFile::decodeName(bill) + changed) << c.name;
        // The refusal is reported once; a second call returns nullopt.
        EXPECT_EQ(file.deleteIfUnchanged(), std::nullopt) << c.name << ": said once";
        EXPECT_TRUE(exists(bill)) << c.name;
        // The directory must hold only bill.txt, hidden entries included, so the refused delete
        // leaves no other file behind. The file is unlinked afterwards so the next case writes it
        // fresh.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"bill.txt"_s}) << c.name;
        ::unlink(bill.constData());
    }
}

TEST_F(OpenedBillDataFileTest, OutOfFileDescriptorsIsSaidSo)
{
    const QByteArray bill = write("bill.txt", "1\r\n");
    struct rlimit limit = {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<int> taken;
    {
        // A few descriptors above those in use, then all of them taken.
        const int highest = ::dup(0);
        ASSERT_GE(highest, 0);
        ::close(highest);
        struct rlimit lowered = limit;
        lowered.rlim_cur = rlim_t(highest + 8);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
        for (int fd = ::dup(0); fd >= 0; fd = ::dup(0))
            taken.push_back(fd);
    }
    // The open runs while no descriptor is free. The descriptors are closed and the old limit
    // restored before any expectation, so a failure here does not starve later tests.
    const QString failure = openFailure(bill);
    for (int fd : taken)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &limit);

    // The system's error text is appended to the usual "Cannot open file" message.
    EXPECT_EQ(failure, u"Cannot open file "_s + QFile::decodeName(bill) + u": Too many open files"_s);
    EXPECT_TRUE(exists(bill));
}

TEST_F(OpenedBillDataFileTest, AFileAlreadyGoneIsNoReason)
{
    const QByteArray bill = write("bill.txt", "1\r\n");
    OpenedBillDataFile file(bill);
    BillDataFile::load(file);
    ASSERT_EQ(::unlink(bill.constData()), 0);
    // A file that someone else already removed after it was read produces no message.
    EXPECT_EQ(file.deleteIfUnchanged(), std::nullopt);
}

} // namespace
