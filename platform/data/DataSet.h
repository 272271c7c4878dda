#pragma once

#include <QString>

// What a band of the report engine needs of a table: walk its rows in order and
// read a column of the current row as text. The detail tables implement it.
class DataSet {
public:
    virtual ~DataSet() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    // True once the walk has passed the last row (at once for an empty table).
    virtual bool eof() const = 0;
    // The current row's value of the named column, exactly as stored. A name
    // that is not a column raises "<table>: Field '<name>' not found".
    virtual QString fieldText(const QString &columnName) const = 0;
};
