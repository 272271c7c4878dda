#pragma once

#include <QString>

#include <functional>

// Cuts a record line into fields numbered from 1. Each field is written as
// quote mark, value, quote mark; fields are separated by the separator.
// The splitter never fails.
namespace FieldSplitter {

enum class Mode {
    Header, // the last field of the line is not delivered
    Row,    // every field is delivered, the last one without quote removal
};

using FieldSink = std::function<void(int fieldNumber, const QString &value)>;

// Delivers the fields one by one, in line order.
void split(const QString &line, const QString &separator, const QString &quoteMark, Mode mode,
           const FieldSink &deliver);

} // namespace FieldSplitter
