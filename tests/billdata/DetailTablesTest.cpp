/*
 * Runs the same record cases through BuildDetailTables, which fills the MemoryTable pair mdtTemp2
 * and mdtTemp3 of a DetailTables from a Memo's lines, and through ReleaseDetailTables, which drops
 * the pair. build loads ControlLines plus the record lines into a Memo and passes the range from
 * BillDataFile::FirstRecordLine to the last line. Failures arrive as an Exception whose message is
 * kept. Columns are read back by name through DetailTableColumnName, from c_col1 to c_col40.
 */
#include "billdata/BillDataFile.h"
#include "billdata/DetailTables.h"

#include "platform/Exception.h"
#include "platform/vcl/Memo.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList ControlLines = {u"1"_s, u"0"_s, u"20240101"_s, u"20240131"_s};

struct Built {
    DetailTables tables;
    QString error;
};

Built build(const QStringList &recordLines)
{
    Memo memo;
    memo.setLines(ControlLines + recordLines);
    Built built;
    try {
        // The end index is lineCount() - 1, so the range includes the last line. With no record
        // lines the tables must still come back open and empty.
        BuildDetailTables(built.tables, memo, BillDataFile::FirstRecordLine, memo.lineCount() - 1,
                          u","_s, u"'"_s);
    } catch (const Exception &error) {
        built.error = error.message();
    }
    return built;
}

// Every row with all 40 columns, trailing empty ones left off.
QList<QStringList> rows(const MemoryTable &table)
{
    QList<QStringList> result;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList values;
        for (int k = 1; k <= DetailTableColumnCount; ++k)
            values.append(table.value(row, DetailTableColumnName(k)));
        while (!values.isEmpty() && values.last().isEmpty())
            values.removeLast();
        result.append(values);
    }
    return result;
}

// Builds a record like the one in the BillData tests: the quoted type first, then 'f2' up to 'fN'.
QString recordOf(int fieldCount, QChar type)
{
    QStringList fields = {u"'"_s + type + u"'"_s};
    for (int k = 2; k <= fieldCount; ++k)
        fields.append(u"'f%1'"_s.arg(k));
    return fields.join(u',');
}

// Besides routing each record by type, the build must leave the filled table open for its caller.
TEST(DetailTables, FillsEachTableInFileOrderOfItsOwnType)
{
    const Built built = build({
        u"'1','header','x'"_s,
        u"'3','x1'"_s,
        u"'2','y1','b'"_s,
        u"'4','other'"_s,
        u""_s,
        u"3"_s,
        u"'3','x2'"_s,
        u"'21','y2'"_s,
        u"'2','ends with separator',"_s,
    });
    EXPECT_EQ(built.error, u""_s);
    EXPECT_EQ(rows(*built.tables.mdtTemp2),
              (QList<QStringList>{{u"2"_s, u"y1"_s, u"b"_s},
                                  {u"21"_s, u"y2"_s},
                                  {u"2"_s, u"ends with separator"_s}}));
    EXPECT_EQ(rows(*built.tables.mdtTemp3),
              (QList<QStringList>{{u"3"_s, u"x1"_s}, {u"3"_s, u"x2"_s}}));
    EXPECT_TRUE(built.tables.mdtTemp2->isOpen());
}

TEST(DetailTables, BuildsEmptyOpenTablesWithoutRecordLines)
{
    const Built built = build({});
    EXPECT_EQ(built.error, u""_s);
    for (const auto *table : {built.tables.mdtTemp2.get(), built.tables.mdtTemp3.get()}) {
        EXPECT_TRUE(table->isOpen());
        // Even an empty table carries all 40 columns, so reading any c_col name by number stays
        // valid.
        EXPECT_EQ(table->columnCount(), 40);
        EXPECT_EQ(table->rowCount(), 0);
    }
}

// The row stored before the failure stays in its table after the Exception, and no line after the
// failing one is added to either table.
TEST(DetailTables, StoresFortyFieldsAndStopsAtTheFortyFirst)
{
    for (const QChar type : {u'2', u'3'}) {
        const QString table = u"mdtTemp"_s + type;
        const Built built = build({
            recordOf(40, type),
            recordOf(41, type),
            u"'2','after'"_s,
            u"'3','after'"_s,
        });
        EXPECT_EQ(built.error, table + u": Field 'c_col41' not found"_s);
        const MemoryTable &failed = type == u'2' ? *built.tables.mdtTemp2 : *built.tables.mdtTemp3;
        const MemoryTable &other = type == u'2' ? *built.tables.mdtTemp3 : *built.tables.mdtTemp2;
        ASSERT_EQ(failed.rowCount(), 1) << table.toStdString();
        // The fortieth field is read by its column name; a 41st has no column, which is what the
        // error reports.
        EXPECT_EQ(failed.value(0, u"c_col40"_s), u"f40"_s) << table.toStdString();
        EXPECT_EQ(other.rowCount(), 0) << table.toStdString();
    }
}

TEST(DetailTables, CutsValuesTo300Bytes)
{
    // Cut to 300 code-page bytes: 301 x's keep 300, 151 double-byte characters keep 150, and with
    // a leading a only 149 fit.
    const QString chinese151 = QString(151, u'中');
    const Built built = build({
        u"'2','%1','%2','a%3'"_s.arg(QString(301, u'x'), chinese151, chinese151),
    });
    EXPECT_EQ(rows(*built.tables.mdtTemp2),
              (QList<QStringList>{{u"2"_s, QString(300, u'x'), chinese151.left(150),
                                   u"a"_s + chinese151.left(149)}}));
}

TEST(DetailTables, ReadsRecordLinesLongerThan4096BytesWhole)
{
    const QByteArray chinese3000 = QByteArray("\xd6\xd0").repeated(3000);
    // The lines come from splitLines, so the double-byte data is decoded as it would be from a
    // real file.
    const QByteArray bytes = "1\r\n0\r\n\r\n\r\n'2','" + chinese3000 + "','tail','end'\r\n";
    Memo memo;
    memo.setLines(BillDataFile::splitLines(bytes));
    DetailTables tables;
    BuildDetailTables(tables, memo, BillDataFile::FirstRecordLine, memo.lineCount() - 1, u","_s,
                      u"'"_s);
    EXPECT_EQ(rows(*tables.mdtTemp2),
              (QList<QStringList>{{u"2"_s, QString(150, u'中'), u"tail"_s, u"end"_s}}));
}

// A second build over the same DetailTables replaces both tables instead of adding to them: the
// earlier type 2 row is gone and only the type 3 row is present. Release then resets both pointers
// to null.
TEST(DetailTables, RebuildReplacesAndReleaseDropsThePair)
{
    Built built = build({u"'2','a'"_s});
    Memo memo;
    memo.setLines(ControlLines + QStringList{u"'3','b'"_s});
    // From and to are both 4, a one-line range holding only the type 3 record.
    BuildDetailTables(built.tables, memo, 4, 4, u","_s, u"'"_s);
    EXPECT_EQ(built.tables.mdtTemp2->rowCount(), 0);
    EXPECT_EQ(built.tables.mdtTemp3->rowCount(), 1);

    ReleaseDetailTables(built.tables);
    EXPECT_EQ(built.tables.mdtTemp2, nullptr);
    EXPECT_EQ(built.tables.mdtTemp3, nullptr);
}

} // namespace
