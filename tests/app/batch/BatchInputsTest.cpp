/*
 * Tests how batch inputs are gathered. parseList splits a list of paths by lines or by NUL bytes.
 * expand replaces a folder by its visible files in name order, leaving out the batch's own files.
 * Each BatchInput keeps its path as raw bytes, and a refusal, when set, says why that entry is not
 * printed. BatchOptions accepts --null only together with --files-from.
 */
#include "app/batch/BatchInputs.h"
#include "app/batch/BatchOptions.h"

#include "QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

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
    // The explicit length 44 keeps the NUL inside the literal. CRLF and LF both end a line, and
    // empty or blank lines are skipped but still counted.
    const QByteArray list("a.txt\r\n\n  \r\n\xd5\xc5.txt\nb.txt\0/other.txt\nlast.txt", 44);
    const std::vector<BatchInput> entries = BatchInputs::parseList(list, BatchInputs::ListFormat::Lines);

    EXPECT_EQ(pathsOf(entries),
              (QByteArrayList{"a.txt", "\xd5\xc5.txt", QByteArray("b.txt\0/other.txt", 16), "last.txt"}));
    EXPECT_FALSE(entries[0].refusal);
    EXPECT_FALSE(entries[1].refusal);
    // Never cut at the NUL: "b.txt" may be another investor's file.
    EXPECT_EQ(entries[2].refusal.value().message(),
              u"line 5 of the list holds a NUL byte (--null reads lists that NUL bytes separate)"_s);
    EXPECT_FALSE(entries[3].refusal);
}

TEST(BatchInputs, NulSeparatedListTakesNamesAsTheyAre)
{
    // The explicit length 39 keeps the NULs. Between NULs a newline or a leading blank is part of
    // the name, and the empty entry before the last NUL gives no input.
    const QByteArray list("a.txt\0line\nbreak.txt\0 blank first.txt\0\0", 39);
    const std::vector<BatchInput> entries = BatchInputs::parseList(list, BatchInputs::ListFormat::NulSeparated);

    EXPECT_EQ(pathsOf(entries), (QByteArrayList{"a.txt", "line\nbreak.txt", " blank first.txt"}));
    for (const BatchInput &entry : entries)
        EXPECT_FALSE(entry.refusal);
}

TEST(BatchInputs, FolderLeavesOutHiddenNamesAndTheFilesOfTheBatch)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    for (const char *name : {"b.txt", "a.txt", ".billprint-x", "report.jsonl", "list.txt"})
        QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    // Left-out files are matched by FileIdentity, not by path. The hidden .billprint-x is dropped
    // for its leading dot.
    const std::vector<FileIdentity> leftOut = {*FileIdentity::at(folder + "/report.jsonl"),
                                               *FileIdentity::at(folder + "/list.txt")};

    // fromPaths wraps each path as an input, and expand replaces the folder by its files.
    const std::vector<BatchInput> inputs = BatchInputs::expand(BatchInputs::fromPaths({folder}), leftOut);

    EXPECT_EQ(pathsOf(inputs), (QByteArrayList{folder + "/a.txt", folder + "/b.txt"}));
}

TEST(BatchOptions, NullSeparatedListsNeedAList)
{
    // "-" names the list given on standard input.
    const char *withList[] = {"BillPrintQZMW", "--batch", "a", "b", "--files-from", "-", "--null"};
    const BatchOptions options = BatchOptions::parse(int(std::size(withList)), withList);
    EXPECT_TRUE(options.rejection.isEmpty()) << options.rejection.toStdString();
    EXPECT_TRUE(options.nullSeparated);

    const char *withoutList[] = {"BillPrintQZMW", "--batch", "a", "b", "--null", "in"};
    EXPECT_EQ(BatchOptions::parse(int(std::size(withoutList)), withoutList).rejection, u"--null needs --files-from"_s);
}

} // namespace
