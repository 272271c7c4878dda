/*
 * Checks FieldSplitter::split, which walks one record line and hands each field with its 1-based
 * number to a callback, in row and in header mode. It also checks TextRules::trimmed and the
 * record-type and header lookup in Records. The fields helper collects the callback's values. The
 * cases pin the splitter's exact handling of odd input rather than general CSV rules: a separator
 * inside quotes still splits, quote marks inside a middle value are dropped, and header mode
 * leaves off whatever follows the last separator.
 */
#include "billdata/BillDataFile.h"
#include "FieldSplitter.h"
#include "Records.h"
#include "billdata/TextRules.h"


#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using FieldSplitter::Mode;

QStringList fields(const QString &line, Mode mode, const QString &separator = u","_s,
                   const QString &quoteMark = u"'"_s)
{
    QStringList values;
    FieldSplitter::split(line, separator, quoteMark, mode, [&values](int number, const QString &value) {
        // Numbers must arrive as 1, 2, 3 in delivery order. A skipped or repeated number fails
        // right here, inside the callback.
        EXPECT_EQ(number, values.size() + 1);
        values.append(value);
    });
    return values;
}

struct SplitCase {
    const char *name;
    QString line;
    QStringList row;    // fields delivered in row mode
    QStringList header; // fields delivered in header mode
};

TEST(FieldSplitter, SplitsInRowAndHeaderMode)
{
    // In row mode the last field keeps its inner quote marks, and a quote left outside by a blank
    // stays in the value, giving 'b and b' in the two blank cases. Middle fields lose every quote
    // mark, and an unquoted middle value keeps only its inner characters, so abc gives b. Tabs and
    // spaces around values are trimmed, but full-width and no-break spaces stay.
    const SplitCase cases[] = {
        {"worked example", u"'3','ab c','100.00'"_s, {u"3"_s, u"ab c"_s, u"100.00"_s},
         {u"3"_s, u"ab c"_s}},
        {"empty middle field", u"'2','','x'"_s, {u"2"_s, u""_s, u"x"_s}, {u"2"_s, u""_s}},
        {"empty last field", u"'2','a',''"_s, {u"2"_s, u"a"_s, u""_s}, {u"2"_s, u"a"_s}},
        {"separator inside a value", u"'2','a,b','c'"_s, {u"2"_s, u""_s, u""_s, u"c"_s},
         {u"2"_s, u""_s, u""_s}},
        {"quote mark inside a middle value", u"'2','it's','x'"_s, {u"2"_s, u"its"_s, u"x"_s},
         {u"2"_s, u"its"_s}},
        {"doubled quote mark is no escape", u"'2','it''s','x'"_s, {u"2"_s, u"its"_s, u"x"_s},
         {u"2"_s, u"its"_s}},
        {"last field keeps inner quote marks", u"'2','x','it's'"_s, {u"2"_s, u"x"_s, u"it's"_s},
         {u"2"_s, u"x"_s}},
        {"blank before a separator", u"'2' ,'a','b'"_s, {u"2"_s, u"a"_s, u"b"_s}, {u"2"_s, u"a"_s}},
        {"blanks after a separator", u"'2', \t'a','b'"_s, {u"2"_s, u"a"_s, u"b"_s}, {u"2"_s, u"a"_s}},
        {"blanks inside quote marks", u"'2',' a ','b'"_s, {u"2"_s, u"a"_s, u"b"_s},
         {u"2"_s, u"a"_s}},
        {"blanks inside the last quote marks", u"'2','a',' b '"_s, {u"2"_s, u"a"_s, u"b"_s},
         {u"2"_s, u"a"_s}},
        {"blank before the last opening quote", u"'2','a', 'b'"_s, {u"2"_s, u"a"_s, u"'b"_s},
         {u"2"_s, u"a"_s}},
        {"blank after the last closing quote", u"'2','a','b' "_s, {u"2"_s, u"a"_s, u"b'"_s},
         {u"2"_s, u"a"_s}},
        {"one field", u"'2'"_s, {u"'2"_s}, {}},
        {"ends with the separator", u"'2','a',"_s, {u"2"_s, u"a"_s}, {u"2"_s, u"a"_s}},
        {"ends with separator and one more", u"'2','a','"_s, {u"2"_s, u"a"_s}, {u"2"_s, u"a"_s}},
        {"unquoted middle value", u"'2',abc,'d'"_s, {u"2"_s, u"b"_s, u"d"_s}, {u"2"_s, u"b"_s}},
        {"two-character type field", u"'21','a'"_s, {u"21"_s, u"a"_s}, {u"21"_s}},
        {"header of three fields", u"'1','a','b',"_s, {u"1"_s, u"a"_s, u"b"_s},
         {u"1"_s, u"a"_s, u"b"_s}},
        {"full-width blanks stay", u"'2','\u3000a\u3000','\u00a0b'"_s,
         {u"2"_s, u"\u3000a\u3000"_s, u"\u00a0b"_s}, {u"2"_s, u"\u3000a\u3000"_s}},
        {"separator first", u",'a'"_s, {u""_s, u"a"_s}, {u""_s}},
        {"empty line", u""_s, {}, {}},
        {"one character", u"x"_s, {u""_s}, {}},
        {"control line", u"0"_s, {u""_s}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fields(c.line, Mode::Row), c.row) << c.name << " (row mode)";
        EXPECT_EQ(fields(c.line, Mode::Header), c.header) << c.name << " (header mode)";
    }
}

TEST(FieldSplitter, UsesTheGivenSeparatorAndQuoteMark)
{
    // Both the separator and the quote mark are parameters. With | as the separator, the comma
    // inside the quotes stays part of the value.
    EXPECT_EQ(fields(u"\"2\"|\"a,b\"|\"c\""_s, Mode::Row, u"|"_s, u"\""_s),
              (QStringList{u"2"_s, u"a,b"_s, u"c"_s}));
    // A letter as quote mark is removed in both cases.
    EXPECT_EQ(fields(u"q2q,qaQbq,qcq"_s, Mode::Row, u","_s, u"q"_s),
              (QStringList{u"2"_s, u"ab"_s, u"c"_s}));
}

TEST(FieldSplitter, NeverTakesPartOfADoubleByteCharacterForTheSeparator)
{
    // 0xB1 0x7C is one character whose trail byte is the code of "|"; so is
    // 0xA1 0x7C, a user-defined code the code page's table leaves out.
    const QString line = BillDataFile::splitLines("'2'|'\xb1\x7c'|'\xa1\x7c'|'x'").value(0);
    EXPECT_EQ(fields(line, Mode::Row, u"|"_s),
              (QStringList{u"2"_s, u"眧"_s, u"\uFFFD"_s, u"x"_s}));
}

// Only code points up to 32 are trimmed, and only from either end: inner blanks stay, U+3000 and
// U+00A0 are kept, and an all-blank string becomes empty.
TEST(TextRules, TrimsOnlyCodesUpTo32)
{
    EXPECT_EQ(TextRules::trimmed(u" \t\r\x01" "a b\x1f "_s), u"a b"_s);
    EXPECT_EQ(TextRules::trimmed(u"\u3000a\u00a0"_s), u"\u3000a\u00a0"_s);
    EXPECT_EQ(TextRules::trimmed(u" \t "_s), u""_s);
}

TEST(Records, FindsTheFirstHeaderRecordFromTheFirstRecordLine)
{
    // As these cases show, recordType yields the character at index 1, or null when there is none.
    // So '21' gives 2, and a leading blank gives the quote mark itself.
    EXPECT_EQ(Records::recordType(u"'21','a'"_s), u'2');
    EXPECT_EQ(Records::recordType(u" '1'"_s), u'\'');
    EXPECT_TRUE(Records::recordType(u"1"_s).isNull());

    // Line 2 is a control line; of the two header records the first one counts.
    const QStringList lines = {u"1"_s, u"0"_s, u"'1'"_s, u""_s, u"'2'"_s, u"'1','a'"_s, u"'1','b'"_s};
    // Searching from index 4 skips the '1' at index 2. Index 5 is the first of the two header
    // records. With only the first five lines no header record is found at all.
    EXPECT_EQ(Records::findHeaderLine(lines, 4), 5);
    EXPECT_EQ(Records::findHeaderLine(lines.first(5), 4), std::nullopt);
}

} // namespace
