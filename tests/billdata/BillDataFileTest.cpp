/*
 * Checks how BillDataFile turns raw bill file bytes into lines. splitLines decodes each line from
 * the code page, and load reads a file and must give the same lines as splitLines does on the same
 * bytes. The cases fix the line-end rules, NUL handling and the handling of long lines.
 */
#include "billdata/BillDataFile.h"


#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(BillDataFile, SplitsLines)
{
    // CR LF, a lone CR and a lone LF each end a line, but LF followed by CR counts as two ends. A
    // final line end adds no empty line. A NUL ends the text, so nothing after it is read, even
    // when the NUL comes first.
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"empty file", "", {}},
        {"no final line end", "0\r\n1", {u"0"_s, u"1"_s}},
        {"final line end adds no line", "0\r\n1\r\n", {u"0"_s, u"1"_s}},
        {"empty line before the last counts", "0\n\n", {u"0"_s, u""_s}},
        {"lone LF and lone CR", "a\nb\rc", {u"a"_s, u"b"_s, u"c"_s}},
        {"LF CR is two line ends", "a\n\rb", {u"a"_s, u""_s, u"b"_s}},
        {"only a line end", "\r", {u""_s}},
        {"NUL ends the text", QByteArray("a\nb\0c\nd", 7), {u"a"_s, u"b"_s}},
        {"NUL first", QByteArray("\0a", 2), {}},
        {"decoded per line", "\xd6\xd0\r\n\xff", {u"中"_s, u"\uFFFD"_s}},
        {"blanks are kept", " 1 \r\n", {u" 1 "_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BillDataFile::splitLines(c.bytes), c.lines) << c.name;
}

TEST(BillDataFile, KeepsLongLinesWhole)
{
    // A 5000-byte field is longer than the 4096-byte piece size probed below, and the line must
    // still come back whole.
    const QByteArray longLine = "'2','" + QByteArray(5000, 'x') + "','tail'";
    const QStringList lines = BillDataFile::splitLines("0\r\n" + longLine + "\r\nnext");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QString::fromLatin1(longLine));
    EXPECT_EQ(lines[2], u"next"_s);
}

TEST(BillDataFile, LoadsFileWhole)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"bill.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\r\n0\r\n'1','\xd5\xc5\xc8\xfd'\r\n");
    file.close();
    EXPECT_EQ(BillDataFile::load(QFile::encodeName(file.fileName())), (QStringList{u"1"_s, u"0"_s, u"'1','张三'"_s}));
}

TEST(BillDataFile, LoadsLinesThatCrossWhereTheFileIsReadInPieces)
{
    // Line ends and double-byte characters on either side of the places where
    // a reader that takes the file in pieces is likely to cut it.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bill.txt"_s);
    // For each boundary, line end and shift from -2 to 1, the run of x's places the line end or
    // the two-byte character across the boundary. For example, boundary 4096 with shift -1 puts
    // 4095 x's first, so CR is the last byte of the first 4096 bytes and LF the first byte after
    // them.
    for (const qsizetype boundary : {4096, 16384, 65536}) {
        for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n\r"),
                                      QByteArray("\xd6\xd0\r\n")}) {
            for (qsizetype shift = -2; shift <= 1; ++shift) {
                const QByteArray bytes = QByteArray(boundary + shift, 'x') + end + "y\r\n\r\nz";
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(bytes);
                file.close();
                // load is compared with splitLines rather than with fixed lines, so only reading
                // the file in pieces is under test.
                EXPECT_EQ(BillDataFile::load(QFile::encodeName(path)), BillDataFile::splitLines(bytes))
                    << boundary << " + " << shift << " then " << end.toHex().toStdString();
            }
        }
    }
}

} // namespace
