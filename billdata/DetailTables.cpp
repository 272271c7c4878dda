#include "DetailTables.h"

#include "FieldSplitter.h"
#include "Records.h"

#include "platform/vcl/Memo.h"

#include <QStringList>

QString DetailTableColumnName(int columnNumber)
{
    // Made once: the report's data texts look their columns up by these names.
    static const QStringList names = [] {
        QStringList list;
        for (int k = 1; k <= DetailTableColumnCount; ++k)
            list.append(QStringLiteral("c_col%1").arg(k));
        return list;
    }();
    return columnNumber >= 1 && columnNumber <= names.size()
               ? names.at(columnNumber - 1)
               : QStringLiteral("c_col%1").arg(columnNumber);
}

namespace {

std::unique_ptr<MemoryTable> newOpenDetailTable(const QString &name)
{
    auto table = std::make_unique<MemoryTable>(name);
    for (int k = 1; k <= DetailTableColumnCount; ++k)
        table->addColumn(DetailTableColumnName(k), DetailTableColumnBytes);
    table->open();
    return table;
}

// Field k goes to column c_col k, which the table defines at index k - 1. A
// record with more fields than that fails on the first extra field, whose
// column is looked up by name and not found; its row is then never posted.
void appendRecord(MemoryTable &table, const QString &line, const QString &separator,
                  const QString &quoteMark)
{
    table.append();
    FieldSplitter::split(line, separator, quoteMark, FieldSplitter::Mode::Row,
                         [&table](int fieldNumber, const QString &value) {
                             if (fieldNumber <= DetailTableColumnCount)
                                 table.setFieldText(fieldNumber - 1, value);
                             else
                                 table.setFieldText(DetailTableColumnName(fieldNumber), value);
                         });
    table.post();
}

} // namespace

void BuildDetailTables(DetailTables &tables, const Memo &source, int firstRecordLine,
                       int lastRecordLine, const QString &separator, const QString &quoteMark)
{
    tables.mdtTemp2 = newOpenDetailTable(QStringLiteral("mdtTemp2"));
    tables.mdtTemp3 = newOpenDetailTable(QStringLiteral("mdtTemp3"));
    for (int i = firstRecordLine; i <= lastRecordLine; ++i) {
        const QString line = source.line(i);
        const QChar type = Records::recordType(line);
        if (type == u'2')
            appendRecord(*tables.mdtTemp2, line, separator, quoteMark);
        else if (type == u'3')
            appendRecord(*tables.mdtTemp3, line, separator, quoteMark);
    }
}

void ReleaseDetailTables(DetailTables &tables)
{
    for (auto *table : {&tables.mdtTemp2, &tables.mdtTemp3}) {
        if (*table)
            (*table)->close();
        table->reset();
    }
}
