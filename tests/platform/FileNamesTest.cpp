/*
 * Checks how FileNames turns raw path bytes into readable text and splits a byte path into its
 * parts. readable() and isUtf8() are compared against a table of byte strings, and folderOf(),
 * lastComponentOf() and baseNameWithoutExtensionOf() against a second table.
 */
#include "platform/FileNames.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A lone 936 lead byte at the end cannot be decoded, so it is escaped. A NUL counts as UTF-8 yet
// still reads as \x00. The valid UTF-8 part of a name survives beside an escaped stray byte.
TEST(FileNames, ReadableFormIsUtf8ElseCodePage936ElseEscaped)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QString readable;
        bool utf8;
    } cases[] = {
        {"UTF-8", "/data/张三.txt", u"/data/张三.txt"_s, true},
        {"code page 936", "/data/\xd5\xc5\xc8\xfd.txt", u"/data/张三.txt"_s, false},
        {"neither", "/data/\xff\xfe.txt", u"/data/\\xff\\xfe.txt"_s, false},
        {"UTF-8 beside a stray byte", "张\xff.txt", u"张\\xff.txt"_s, false},
        {"a lead byte at the end", "a\xd5", u"a\\xd5"_s, false},
        {"a NUL", QByteArray("a\0b", 3), u"a\\x00b"_s, true},
    };
    for (const auto &c : cases) {
        // Each expectation is tagged with the case name, so a failure says which row broke.
        EXPECT_EQ(FileNames::readable(c.bytes), c.readable) << c.name;
        EXPECT_EQ(FileNames::isUtf8(c.bytes), c.utf8) << c.name;
    }
}

// A bare name lies in ".", and a name at the root lies in "/". A dot in the folder is never taken
// as an extension, and a leading-dot name keeps its whole name as base.
TEST(FileNames, FolderLastComponentAndBaseName)
{
    const struct {
        QByteArray path;
        QByteArray folder;
        QByteArray last;
        QByteArray base;
    } cases[] = {
        {"bill.txt", ".", "bill.txt", "bill"},
        {"/bill.txt", "/", "bill.txt", "bill"},
        {"in/\xd5\xc5.txt", "in", "\xd5\xc5.txt", "\xd5\xc5"},
        {"/a/b/c.pdf", "/a/b", "c.pdf", "c"},
        {"in.d/a.b.txt", "in.d", "a.b.txt", "a.b"},
        {"in.d/plain", "in.d", "plain", "plain"},
        {"in/.profile", "in", ".profile", ".profile"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FileNames::folderOf(c.path), c.folder) << c.path.constData();
        EXPECT_EQ(FileNames::lastComponentOf(c.path), c.last) << c.path.constData();
        EXPECT_EQ(FileNames::baseNameWithoutExtensionOf(c.path), c.base) << c.path.constData();
    }
}

} // namespace
