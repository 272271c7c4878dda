#pragma once

#include <QString>
#include <QStringList>

// The lines of a loaded text, read by index like a memo that never wraps.
class Memo {
public:
    void setLines(QStringList lines) { lines_ = std::move(lines); }
    void clear() { lines_.clear(); }
    int lineCount() const { return int(lines_.size()); }
    // The empty text for an index outside the lines.
    QString line(int index) const
    {
        return index >= 0 && index < lines_.size() ? lines_.at(index) : QString();
    }

private:
    QStringList lines_;
};
