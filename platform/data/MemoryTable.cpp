#include "MemoryTable.h"

#include "platform/AnsiCodePage.h"
#include "platform/Exception.h"

#include <utility>

MemoryTable::MemoryTable(QString name) : name_(std::move(name)) {}

void MemoryTable::addColumn(const QString &columnName, int sizeInBytes)
{
    if (open_)
        throw Exception(QStringLiteral("%1: Columns cannot be added to an open table").arg(name_));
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
    cursor_ = 0;
}

void MemoryTable::close()
{
    rowTexts_.clear();
    unpostedRowText_.clear();
    cells_.clear();
    appending_ = false;
    open_ = false;
    cursor_ = 0;
}

void MemoryTable::append()
{
    requireOpen();
    dropUnpostedRow();
    cells_.resize((rowCount() + 1) * columnCount());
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
    const qsizetype length = AnsiCodePage::lengthWithinBytes(value, columns_[column].sizeInBytes);
    cells_[rowCount() * columnCount() + column] = {int(unpostedRowText_.size()), int(length)};
    unpostedRowText_.append(value.constData(), length);
}

void MemoryTable::post()
{
    requireAppending();
    rowTexts_.append(std::exchange(unpostedRowText_, QString()));
    appending_ = false;
}

int MemoryTable::rowCount() const
{
    return int(rowTexts_.size());
}

QString MemoryTable::value(int row, const QString &columnName) const
{
    const int column = columnIndex(columnName);
    if (row < 0 || row >= rowCount())
        return {};
    const Cell &cell = cells_[row * columnCount() + column];
    return rowTexts_[row].mid(cell.offset, cell.length);
}

void MemoryTable::first()
{
    cursor_ = 0;
}

void MemoryTable::next()
{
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
    unpostedRowText_.clear();
    cells_.resize(rowCount() * columnCount());
    appending_ = false;
}
