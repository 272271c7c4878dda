/*
 * Keeps a named table's rows in memory for the report engine. Columns are defined while the table
 * is closed; rows are built with append, setFieldText and post, and walked with first, next and
 * eof. A row being built gathers its values in one reused text, in the order they are set, with a
 * cell per column giving offset and length. post copies them out in column order into one text per
 * row and records where each value ends, which value slices between.
 */
#include "MemoryTable.h"

#include "platform/AnsiCodePage.h"
#include "platform/Exception.h"

#include <algorithm>
#include <utility>

MemoryTable::MemoryTable(QString name) : name_(std::move(name)) {}

void MemoryTable::addColumn(const QString &columnName, int sizeInBytes)
{
    if (open_)
        throw Exception(QStringLiteral("%1: Columns cannot be added to an open table").arg(name_));
    // A repeated name maps to the newer column; the older one keeps its place in each row but can
    // then be set only by index.
    columnIndexByName_.insert(columnName, int(columns_.size()));
    columns_.push_back({columnName, sizeInBytes});
}

int MemoryTable::columnCount() const
{
    return int(columns_.size());
}

void MemoryTable::open()
{
    open_ = true;
    // Rows stay across open; only close drops them.
    cursor_ = 0;
}

void MemoryTable::close()
{
    rowTexts_.clear();
    valueEnds_.clear();
    unpostedRowText_.clear();
    unpostedCells_.clear();
    appending_ = false;
    open_ = false;
    cursor_ = 0;
}

void MemoryTable::append()
{
    requireOpen();
    dropUnpostedRow();
    // Each cell starts empty, so a column never stored posts as an empty value.
    unpostedCells_.assign(columns_.size(), Cell());
    appending_ = true;
}

void MemoryTable::setFieldText(const QString &columnName, const QString &value)
{
    setFieldText(columnIndex(columnName), value);
}

void MemoryTable::setFieldText(int column, const QString &value)
{
    Q_ASSERT(column >= 0 && column < columnCount());
    requireAppending();
    // Cut to the UTF-16 units that fit the column's bytes: "ab中文" in 4 bytes keeps "ab中", as 文
    // would make 6.
    const qsizetype length = AnsiCodePage::lengthWithinBytes(value, columns_[column].sizeInBytes);
    const qsizetype offset = unpostedRowText_.size();
    // Storing a column again appends anew; the earlier text stays unused until the row is dropped.
    unpostedCells_[column] = {int(offset), int(length)};
    unpostedRowText_.resize(offset + length);
    std::copy_n(value.constData(), length, unpostedRowText_.data() + offset);
}

void MemoryTable::post()
{
    requireAppending();
    // The row keeps each value once, in column order, and no spare room.
    qsizetype rowLength = 0;
    for (const Cell &cell : unpostedCells_)
        rowLength += cell.length;
    QString rowText(rowLength, Qt::Uninitialized);
    QChar *end = rowText.data();
    const qsizetype endsOfRow = valueEnds_.size();
    valueEnds_.resize(endsOfRow + columnCount());
    int *valueEnd = valueEnds_.data() + endsOfRow;
    for (const Cell &cell : unpostedCells_) {
        end = std::copy_n(unpostedRowText_.constData() + cell.offset, cell.length, end);
        *valueEnd++ = int(end - rowText.constData());
    }
    rowTexts_.append(rowText);
    dropUnpostedRow();
}

int MemoryTable::rowCount() const
{
    return int(rowTexts_.size());
}

QString MemoryTable::value(int row, const QString &columnName) const
{
    const int column = columnIndex(columnName);
    // A row out of range, as at eof, reads as empty, but an unknown column has already thrown.
    if (row < 0 || row >= rowCount())
        return {};
    const int endsOfRow = row * columnCount();
    // With ends 2, 2, 5, column 2 is the slice from 2 to 5, "xyz".
    const int begin = column == 0 ? 0 : valueEnds_[endsOfRow + column - 1];
    return rowTexts_[row].sliced(begin, valueEnds_[endsOfRow + column] - begin);
}

void MemoryTable::first()
{
    cursor_ = 0;
}

void MemoryTable::next()
{
    // Stops at rowCount, so eof stays true after further calls.
    if (cursor_ < rowCount())
        ++cursor_;
}

bool MemoryTable::eof() const
{
    return cursor_ >= rowCount();
}

QString MemoryTable::fieldText(const QString &columnName) const
{
    return value(cursor_, columnName);
}

int MemoryTable::columnIndex(const QString &columnName) const
{
    const auto found = columnIndexByName_.constFind(columnName);
    if (found == columnIndexByName_.cend())
        throw Exception(QStringLiteral("%1: Field '%2' not found").arg(name_, columnName));
    return *found;
}

void MemoryTable::requireOpen() const
{
    if (!open_)
        throw Exception(QStringLiteral("%1: The table is not open").arg(name_));
}

void MemoryTable::requireAppending() const
{
    if (!appending_)
        throw Exception(QStringLiteral("%1: No row is being appended").arg(name_));
}

void MemoryTable::dropUnpostedRow()
{
    unpostedRowText_.resize(0);
    appending_ = false;
}
