#pragma once

#include "DataSet.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// An in-memory table of named text columns whose rows stay in the order they
// were appended. Column values are limited in bytes of the ANSI code page.
class MemoryTable : public DataSet {
public:
    explicit MemoryTable(QString name);

    const QString &name() const { return name_; }

    // Column definitions are made while the table is closed.
    void addColumn(const QString &columnName, int sizeInBytes);
    int columnCount() const;

    void open();
    // Drops every row.
    void close();
    bool isOpen() const { return open_; }

    // Starts a new row that is not part of the table until it is posted.
    void append();
    // Stores a value in the row being appended, cut to the column's size.
    // A name that is not a column raises "<table>: Field '<name>' not found".
    void setFieldText(const QString &columnName, const QString &value);
    void post();

    int rowCount() const;
    // Value of a posted row; an unstored column reads as the empty text.
    QString value(int row, const QString &columnName) const;

    void first() override;
    void next() override;
    bool eof() const override;
    QString fieldText(const QString &columnName) const override;

private:
    struct Column {
        QString name;
        int sizeInBytes;
    };

    int columnIndex(const QString &columnName) const; // raises for unknown names

    QString name_;
    std::vector<Column> columns_;
    std::vector<QStringList> rows_;
    std::optional<QStringList> pendingRow_;
    bool open_ = false;
    int cursor_ = 0;
};
