/*
 * Checks readBillData, which sends the record lines after four control lines into the holdings and
 * transactions tables of BillData and picks out the header record. build puts ControlLines in
 * front of each case and catches an Error, so a case can check both what was stored before the
 * failure and the message. rows reads each table back by column number and drops trailing empty
 * columns for compact comparisons.
 */
#include "billdata/BillData.h"
#include "billdata/BillDataFile.h"

#include "errors/Error.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList ControlLines = {u"1"_s, u"0"_s, u"20240101"_s, u"20240131"_s};

struct Built {
    BillData data;
    QString error;
};

Built build(const QStringList &recordLines)
{
    Built built;
    try {
        // This overload fills an existing BillData, so rows stored before a throw stay visible, as
        // the forty-first-field test relies on.
        readBillData(ControlLines + recordLines, u","_s, u"'"_s, built.data);
    } catch (const Error &error) {
        built.error = error.message();
    }
    return built;
}

// Every row with all 40 columns, trailing empty ones left off.
QList<QStringList> rows(const DetailTable &table)
{
    QList<QStringList> result;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList values;
        for (int k = 1; k <= DetailTable::ColumnCount; ++k)
            values.append(table.value(row, k));
        while (!values.isEmpty() && values.last().isEmpty())
            values.removeLast();
        result.append(values);
    }
    return result;
}

// Builds a quoted record whose first field is the type and whose k-th field is fk. For example,
// recordOf(3, '2') gives '2','f2','f3'.
QString recordOf(int fieldCount, QChar type)
{
    QStringList fields = {u"'"_s + type + u"'"_s};
    for (int k = 2; k <= fieldCount; ++k)
        fields.append(u"'f%1'"_s.arg(k));
    return fields.join(u',');
}

// Records go by the first character of their type field, so '21' joins the type 2 holdings. The
// type 4 record, the empty line and the unquoted 3 are skipped. A trailing separator adds no empty
// field.
TEST(BillData, FillsEachTableInFileOrderOfItsOwnType)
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
    EXPECT_EQ(rows(built.data.holdings),
              (QList<QStringList>{{u"2"_s, u"y1"_s, u"b"_s},
                                  {u"21"_s, u"y2"_s},
                                  {u"2"_s, u"ends with separator"_s}}));
    EXPECT_EQ(rows(built.data.transactions),
              (QList<QStringList>{{u"3"_s, u"x1"_s}, {u"3"_s, u"x2"_s}}));
    // The header record's fields but its last.
    EXPECT_EQ(built.data.headerRecordLine, 4);
    EXPECT_EQ(built.data.headerFields, (QStringList{u"1"_s, u"header"_s}));
    // table maps mdtTemp3 to the transactions table and returns null for a name such as mdtTemp4.
    EXPECT_EQ(built.data.table(u"mdtTemp3"_s), &built.data.transactions);
    EXPECT_EQ(built.data.table(u"mdtTemp4"_s), nullptr);
}

TEST(BillData, WithoutAHeaderRecordTheHeaderIsLineZero)
{
    const Built built = build({u"'2','a'"_s});
    EXPECT_EQ(built.error, u""_s);
    EXPECT_EQ(built.data.headerRecordLine, std::nullopt);
    // With no header record, headerLine falls back to 0, the first control line, and headerFields
    // stays empty. periodEnd is still read from the fourth control line.
    EXPECT_EQ(built.data.headerLine(), 0);
    EXPECT_TRUE(built.data.headerFields.isEmpty()) << "line 0 is one field, the last";
    EXPECT_EQ(built.data.periodEnd, u"20240131"_s);
}

TEST(BillData, StoresFortyFieldsAndStopsAtTheFortyFirst)
{
    // For each type, the 40-field record is stored and the 41-field one throws, naming the table
    // and c_col41. The lines after it, of both types, are never read, so the other table stays
    // empty.
    for (const QChar type : {u'2', u'3'}) {
        const QString table = u"mdtTemp"_s + type;
        const Built built = build({
            recordOf(40, type),
            recordOf(41, type),
            u"'2','after'"_s,
            u"'3','after'"_s,
        });
        EXPECT_EQ(built.error, table + u": Field 'c_col41' not found"_s);
        const DetailTable &failed = type == u'2' ? built.data.holdings : built.data.transactions;
        const DetailTable &other = type == u'2' ? built.data.transactions : built.data.holdings;
        ASSERT_EQ(failed.rowCount(), 1) << table.toStdString();
        EXPECT_EQ(failed.value(0, 40), u"f40"_s) << table.toStdString();
        EXPECT_EQ(other.rowCount(), 0) << table.toStdString();
    }
}

TEST(BillData, CutsValuesTo300Bytes)
{
    // Each of these double-byte characters counts as two bytes. 301 x's keep 300 of them, and 151
    // characters keep 150. With a leading a only 149 fit, because 1 + 2 × 150 = 301 would exceed
    // 300 and no half character is kept.
    const QString chinese151 = QString(151, u'中');
    const Built built = build({
        u"'2','%1','%2','a%3'"_s.arg(QString(301, u'x'), chinese151, chinese151),
    });
    EXPECT_EQ(rows(built.data.holdings),
              (QList<QStringList>{{u"2"_s, QString(300, u'x'), chinese151.left(150),
                                   u"a"_s + chinese151.left(149)}}));
}

TEST(BillData, ReadsRecordLinesLongerThan4096BytesWhole)
{
    // 6000 bytes of field data on one line, well beyond 4096, are decoded by splitLines and then
    // cut to 300 bytes, which is 150 characters, in the table.
    const QByteArray chinese3000 = QByteArray("\xd6\xd0").repeated(3000);
    const QByteArray bytes = "1\r\n0\r\n\r\n\r\n'2','" + chinese3000 + "','tail','end'\r\n";
    const BillData data = readBillData(BillDataFile::splitLines(bytes), u","_s, u"'"_s);
    EXPECT_EQ(rows(data.holdings),
              (QList<QStringList>{{u"2"_s, QString(150, u'中'), u"tail"_s, u"end"_s}}));
}

TEST(BillData, ColumnsKeep300BytesOfTheCodePage)
{
    EXPECT_EQ(cutToColumn(QString(300, u'x')), QString(300, u'x'));
    EXPECT_EQ(cutToColumn(QString(301, u'x')), QString(300, u'x'));
    EXPECT_EQ(cutToColumn(u"a"_s + QString(150, u'中')), u"a"_s + QString(149, u'中')) << "no half character";
    // Column 41 lies past the 40 columns; its name is the one the overflow error reports.
    EXPECT_EQ(detailColumnName(41), u"c_col41"_s);
}

} // namespace
