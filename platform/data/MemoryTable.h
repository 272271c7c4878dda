#pragma once

#include "DataSet.h"

#include <QHash>
#include <QList>
#include <QString>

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

    // Starts a new row that is not part of the table until it is posted; a row
    // that was never posted is dropped.
    void append();
    // Stores a value in the row being appended, cut to the column's size.
    // A name that is not a column raises "<table>: Field '<name>' not found".
    void setFieldText(const QString &columnName, const QString &value);
    // The same for the column defined at `column` (counting from 0), for callers
    // that store many rows into columns they know.
    void setFieldText(int column, const QString &value);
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
    // Where a value of the row being appended lies in its text; a column never
    // stored is empty.
    struct Cell {
        int offset = 0;
        int length = 0;
    };

    int columnIndex(const QString &columnName) const; // raises for unknown names
    void requireOpen() const;
    void requireAppending() const;
    void dropUnpostedRow();

    QString name_;
    std::vector<Column> columns_;
    QHash<QString, int> columnIndexByName_;
    // A posted row holds its values one after the other, in column order, in
    // one text, so that a table of thousands of rows needs one allocation per
    // row rather than per value; columnCount() ends per row tell where each
    // value stops.
    QList<QString> rowTexts_;
    QList<int> valueEnds_;
    // The row being appended: its values in the order they were stored, in a
    // text that keeps its room from row to row.
    QString unpostedRowText_;
    std::vector<Cell> unpostedCells_;
    bool appending_ = false;
    bool open_ = false;
    int cursor_ = 0;
};
