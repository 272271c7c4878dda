/*
 * Turns the decoded lines of a bill data file into a BillData: readBillData copies the four
 * control lines, splits the header record's fields, then hands each record line of type 2 or 3 to
 * its DetailTable. A DetailTable stores each row as one joined text plus ColumnCount end offsets,
 * and value() uses those offsets to cut one column back out.
 */
#include "billdata/BillData.h"

#include "billdata/BillDataFile.h"
#include "FieldSplitter.h"
#include "Records.h"

#include "platform/AnsiCodePage.h"
#include "errors/Error.h"

#include <algorithm>
#include <array>
#include <utility>

DetailTable::DetailTable(QString name) : name_(std::move(name)) {}

QString DetailTable::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 1 || column > ColumnCount)
        return {};
    const int endsOfRow = row * ColumnCount;
    // The ends are offsets into the row's text, and a column starts where the one before it ends;
    // for example, values "ab", "", "cde" give ends 2, 2, 5, so column 3 is begin 2, length 3.
    const int begin = column == 1 ? 0 : valueEnds_[endsOfRow + column - 2];
    return rowTexts_[row].sliced(begin, valueEnds_[endsOfRow + column - 1] - begin);
}

void DetailTable::appendRecord(const QString &line, const QString &separator, const QString &quoteMark)
{
    // Fields the record leaves out stay empty, so every row still gets all 40 ends.
    std::array<QString, ColumnCount> values;
    FieldSplitter::split(line, separator, quoteMark, FieldSplitter::Mode::Row,
                         [this, &values](int fieldNumber, const QString &value) {
                             // The throw comes before anything is appended, so the table stays
                             // unchanged and valueEnds_ keeps exactly ColumnCount ends per row.
                             if (fieldNumber > ColumnCount)
                                 throw Error(ErrorKind::FieldNotFound, {name_, detailColumnName(fieldNumber)});
                             values[fieldNumber - 1] = cutToColumn(value);
                         });
    qsizetype rowLength = 0;
    for (const QString &value : values)
        rowLength += value.size();
    QString rowText(rowLength, Qt::Uninitialized);
    QChar *end = rowText.data();
    for (const QString &value : values) {
        end = std::copy(value.begin(), value.end(), end);
        valueEnds_.append(int(end - rowText.constData()));
    }
    rowTexts_.append(rowText);
}

QString detailColumnName(int column)
{
    return QStringLiteral("c_col%1").arg(column);
}

QString cutToColumn(const QString &value)
{
    const qsizetype length = AnsiCodePage::lengthWithinBytes(value, DetailTable::ColumnBytes);
    return length == value.size() ? value : value.first(length);
}

const DetailTable *BillData::table(const QString &name) const
{
    for (const DetailTable *table : {&holdings, &transactions}) {
        if (table->name() == name)
            return table;
    }
    return nullptr;
}

void readBillData(const QStringList &lines, const QString &separator, const QString &quoteMark,
                  BillData &data)
{
    // QStringList::value gives the empty text for a control line the file lacks.
    data.documentKind = lines.value(BillDataFile::DocumentKindLine);
    data.outputMode = lines.value(BillDataFile::OutputModeLine);
    data.periodBegin = lines.value(BillDataFile::PeriodBeginLine);
    data.periodEnd = lines.value(BillDataFile::PeriodEndLine);

    data.headerRecordLine = Records::findHeaderLine(lines, BillDataFile::FirstRecordLine);
    FieldSplitter::split(lines.value(data.headerLine()), separator, quoteMark,
                         FieldSplitter::Mode::Header, [&data](int fieldNumber, const QString &value) {
                             // Fields come numbered from 1, one after the other.
                             Q_ASSERT(fieldNumber == data.headerFields.size() + 1);
                             data.headerFields.append(value);
                         });

    // Header records of type 1 and any other types are skipped here; an error from appendRecord
    // propagates and leaves the earlier rows in place.
    for (qsizetype i = BillDataFile::FirstRecordLine; i < lines.size(); ++i) {
        const QChar type = Records::recordType(lines.at(i));
        if (type == u'2')
            data.holdings.appendRecord(lines.at(i), separator, quoteMark);
        else if (type == u'3')
            data.transactions.appendRecord(lines.at(i), separator, quoteMark);
    }
}

BillData readBillData(const QStringList &lines, const QString &separator, const QString &quoteMark)
{
    BillData data;
    readBillData(lines, separator, quoteMark, data);
    return data;
}
