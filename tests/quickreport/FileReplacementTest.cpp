/*
 * Tests replaceFile on real files in a temporary directory. A second write must leave exactly the
 * new content and no other file beside it. A write into a folder that does not exist must throw an
 * Exception naming the path and the system's reason, and must create nothing.
 */
#include "platform/Exception.h"
#include "platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file never equals the expected
// content.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FileReplacement, ReplacesTheFileWholeAndLeavesNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    replaceFile(path, "old");
    replaceFile(path, "new document");
    EXPECT_EQ(contentOf(path), "new document");
    // Hidden files are listed too, so a leftover dot-named file would also fail the check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

TEST(FileReplacement, FailureNamesThePathAndTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing-folder/out.pdf");
    try {
        replaceFile(path, "document");
        FAIL() << "wrote into a folder that does not exist";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Cannot write file " + path + ": No such file or directory");
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
