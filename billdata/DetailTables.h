#pragma once

#include "platform/data/MemoryTable.h"

#include <QString>

#include <memory>

class Memo;

// The two detail tables of a build: "mdtTemp2" from the row records of type
// "2" and "mdtTemp3" from those of type "3", 40 text columns c_col1..c_col40
// of at most 300 bytes each.
struct DetailTables {
    std::unique_ptr<MemoryTable> mdtTemp2;
    std::unique_ptr<MemoryTable> mdtTemp3;
};

constexpr int DetailTableColumnCount = 40;
constexpr int DetailTableColumnBytes = 300;

// The name of column k: "c_col" followed by k, where field k of a record goes.
QString DetailTableColumnName(int columnNumber);

// Creates, opens and fills a new pair from lines first..last of `source`; the
// previous pair, if any, is released. A record with more than 40 fields raises
// "<table>: Field 'c_col41' not found"; the rows before it stay in the table.
void BuildDetailTables(DetailTables &tables, const Memo &source, int firstRecordLine,
                       int lastRecordLine, const QString &separator, const QString &quoteMark);

// Closes and releases both tables.
void ReleaseDetailTables(DetailTables &tables);
