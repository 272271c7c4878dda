/*
 * Checks that replaceFile swaps in the whole new content and leaves no extra entry in the folder.
 * A failure must throw an Error naming the path and the system's reason, without creating
 * anything. Through OutputFolder, a name's own bytes, here code page 936, must reach the file
 * system unchanged. Symbolic links, including dangling ones, and FIFOs at the target name are
 * refused rather than written through. The helpers contentOf and failureOf turn file contents and
 * thrown Errors into values the expectations can compare.
 */
#include "errors/Error.h"
#include "platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An unopenable file yields an empty array, so a missing file and an empty one compare the same.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the Error's message, or an empty string when write() throws nothing. Exceptions of other
// types pass through to the test.
QString failureOf(const std::function<void()> &write)
{
    try {
        write();
    } catch (const Error &error) {
        return error.message();
    }
    return {};
}

TEST(FileReplacement, ReplacesTheFileWholeAndLeavesNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    replaceFile(QFile::encodeName(path), "old");
    replaceFile(QFile::encodeName(path), "new document");
    EXPECT_EQ(contentOf(path), "new document");
    // Hidden files are listed too, so any leftover beside out.pdf would make the list longer than
    // one name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

TEST(FileReplacement, FailureNamesThePathAndTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing-folder/out.pdf");
    EXPECT_EQ(failureOf([&] { replaceFile(QFile::encodeName(path), "document"); }),
              "Cannot write file " + path + ": No such file or directory");
    // The folder stays empty after the failure: no partial file or leftover is made.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(FileReplacement, WritesAtTheNamesOwnBytes)
{
    QTemporaryDir dir;
    const OutputFolder folder(QFile::encodeName(dir.path()));
    // "张三.pdf" in code page 936.
    folder.replaceFile("\xd5\xc5\xc8\xfd.pdf", "document");
    // The check uses the raw bytes through access(), so a name that had been re-encoded on the way
    // would not be found.
    EXPECT_EQ(::access(folder.pathOf("\xd5\xc5\xc8\xfd.pdf").constData(), F_OK), 0);
}

TEST(FileReplacement, ASymlinkOrOtherNonRegularFileAtTheNameIsRefusedNotFollowed)
{
    QTemporaryDir dir;
    const QByteArray folderPath = QFile::encodeName(dir.path());
    const OutputFolder folder(folderPath);
    const QByteArray target = folderPath + "/target";
    QFile targetFile(QString::fromUtf8(target));
    ASSERT_TRUE(targetFile.open(QIODevice::WriteOnly));
    targetFile.write("another file");
    targetFile.close();
    // These three entries are an existing link, a link to nothing and a FIFO, each needing a
    // different refusal.
    ASSERT_EQ(::symlink(target.constData(), (folderPath + "/link.pdf").constData()), 0);
    ASSERT_EQ(::symlink((folderPath + "/nothing").constData(), (folderPath + "/dangling.pdf").constData()), 0);
    ASSERT_EQ(::mkfifo((folderPath + "/fifo.pdf").constData(), 0600), 0);

    const struct {
        QByteArray name;
        const char *reason;
    } cases[] = {
        {"link.pdf", "it is a symbolic link"},
        {"dangling.pdf", "it is a symbolic link"},
        {"fifo.pdf", "it is not a regular file"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(failureOf([&] { folder.replaceFile(c.name, "document"); }),
                  QStringLiteral("Cannot write file %1: %2").arg(QString::fromUtf8(folder.pathOf(c.name)), c.reason));
    }
    // The link's target keeps its old content, which shows the link was not followed.
    EXPECT_EQ(contentOf(QString::fromUtf8(target)), "another file");
    // All four entries remain as they were: a refused name is neither removed nor replaced.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"dangling.pdf", "fifo.pdf", "link.pdf", "target"}));
}

} // namespace
