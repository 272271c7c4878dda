/*
 * Serves rows held in memory through the DataSet cursor: first() rewinds to row 0, next() moves on
 * one row, eof() turns true past the last row, and fieldText() reads the current row by column
 * name.
 */
#pragma once

#include "platform/Exception.h"
#include "platform/data/DataSet.h"

#include <QString>
#include <QStringList>

#include <vector>

// A data set over rows given in place: named columns, rows in order.
class ListDataSet : public DataSet {
public:
    ListDataSet(QStringList columns, std::vector<QStringList> rows)
        : columns_(std::move(columns)), rows_(std::move(rows))
    {
    }

    void first() override { cursor_ = 0; }
    void next() override { ++cursor_; }
    bool eof() const override { return cursor_ >= rows_.size(); }

    QString fieldText(const QString &columnName) const override
    {
        const qsizetype column = columns_.indexOf(columnName);
        if (column < 0)
            throw Exception(QStringLiteral("list: Field '%1' not found").arg(columnName));
        // value() gives the empty text when a row is shorter than the column list; at() needs the
        // cursor to be before eof.
        return rows_.at(cursor_).value(column);
    }

private:
    QStringList columns_;
    std::vector<QStringList> rows_;
    std::size_t cursor_ = 0;
};
