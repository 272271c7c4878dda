/*
 * Checks the in-memory table: posted rows come back in append order, unposted rows are dropped,
 * values are cut to their column's byte size, and unknown column names raise an exception. Each
 * test starts from openTable, then walks or reads the rows through first, eof and next, or through
 * value by row index.
 */
#include "platform/data/MemoryTable.h"

#include "platform/Exception.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Both columns hold 6 bytes, and the table must be open before rows are appended; the table is
// returned open.
MemoryTable openTable()
{
    MemoryTable table(u"people"_s);
    table.addColumn(u"name"_s, 6);
    table.addColumn(u"city"_s, 6);
    table.open();
    return table;
}

TEST(MemoryTable, KeepsPostedRowsInAppendOrder)
{
    MemoryTable table = openTable();
    // An empty city skips the setFieldText call, so the row's city is never set. A false post
    // leaves the row pending, and the next append discards it.
    const auto appendRow = [&table](const QString &name, const QString &city, bool post) {
        table.append();
        table.setFieldText(u"name"_s, name);
        if (!city.isEmpty())
            table.setFieldText(u"city"_s, city);
        if (post)
            table.post();
    };
    appendRow(u"b"_s, u"x"_s, true);
    appendRow(u"a"_s, QString(), true);
    appendRow(u"never"_s, u"y"_s, false);
    appendRow(u"c"_s, QString(), true);
    // Columns stored out of their order, one of them twice: the last value counts.
    table.append();
    table.setFieldText(u"city"_s, u"y"_s);
    table.setFieldText(u"name"_s, u"first"_s);
    table.setFieldText(u"name"_s, u"d"_s);
    table.post();
    appendRow(u"never"_s, u"z"_s, false);

    QStringList walked;
    for (table.first(); !table.eof(); table.next())
        walked.append(table.fieldText(u"name"_s) + u'/' + table.fieldText(u"city"_s));
    // Neither unposted row appears. "a/" and "c/" show that a city that was never set reads back
    // as an empty string.
    EXPECT_EQ(walked, (QStringList{u"b/x"_s, u"a/"_s, u"c/"_s, u"d/y"_s}));

    table.close();
    // Closing and reopening empties the table. With no row to stand on, fieldText gives an empty
    // string rather than raising.
    table.open();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.fieldText(u"name"_s), u""_s);
}

TEST(MemoryTable, CutsValuesToTheColumnSizeInCodePageBytes)
{
    MemoryTable table = openTable();
    table.append();
    // "abcdefg" is 7 one-byte characters, so it is cut to the first 6.
    table.setFieldText(u"name"_s, u"abcdefg"_s);
    table.setFieldText(u"city"_s, u"a北京市"_s); // 1 + 2 + 2 bytes fit, the third character not
    table.post();
    EXPECT_EQ(table.value(0, u"name"_s), u"abcdef"_s);
    EXPECT_EQ(table.value(0, u"city"_s), u"a北京"_s);
}

TEST(MemoryTable, RaisesForAnUnknownColumn)
{
    MemoryTable table = openTable();
    table.append();
    // Returns the message of the Exception the call throws, or an empty string if it throws
    // nothing.
    const auto message = [&table](auto &&call) {
        try {
            call();
        } catch (const Exception &error) {
            return error.message();
        }
        return QString();
    };
    // The lookup is case-sensitive: "Name" fails although "name" exists. The message starts with
    // the table's name.
    EXPECT_EQ(message([&] { table.setFieldText(u"Name"_s, u"x"_s); }),
              u"people: Field 'Name' not found"_s);
    EXPECT_EQ(message([&] { (void)table.fieldText(u"zip"_s); }), u"people: Field 'zip' not found"_s);
}

} // namespace
