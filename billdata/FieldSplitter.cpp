#include "FieldSplitter.h"

#include "billdata/TextRules.h"

#include <algorithm>

namespace FieldSplitter {

namespace {

// Position of the first separator in `text`, or -1. The separator is one
// character, and a plain search for it costs far less than a text search.
qsizetype findSeparator(QStringView text, const QString &separator)
{
    if (separator.size() != 1)
        return text.indexOf(separator);
    const auto found = std::find(text.begin(), text.end(), separator.front());
    return found == text.end() ? -1 : found - text.begin();
}

} // namespace

void split(const QString &line, const QString &separator, const QString &quoteMark, Mode mode,
           const FieldSink &deliver)
{
    // All values of a line are made in one buffer. A consumer that keeps a
    // value shares the buffer, and the next value then gets one of its own.
    QString value;
    const auto take = [&value](QStringView text) {
        const QStringView kept = TextRules::trimmed(text);
        value.resize(kept.size());
        std::copy(kept.begin(), kept.end(), value.data());
    };

    QStringView rest(line);
    for (int fieldNumber = 1; !rest.isEmpty(); ++fieldNumber) {
        const qsizetype separatorAt = findSeparator(rest, separator);
        if (separatorAt < 0) {
            // The last field loses only its final character, its closing quote
            // mark; quote marks inside it stay.
            if (mode == Mode::Row) {
                take(rest.chopped(1));
                deliver(fieldNumber, value);
            }
            return;
        }
        // The character right before the separator is taken for the closing
        // quote mark. The opening one went with the previous separator, except
        // for field 1, whose opening quote mark goes with the quote removal.
        take(rest.first(std::max<qsizetype>(separatorAt - 1, 0)));
        TextRules::removeQuoteMarks(value, quoteMark);
        deliver(fieldNumber, value);
        // Drop the separator and the character after it, the next field's
        // opening quote mark.
        rest = rest.sliced(std::min(separatorAt + separator.size() + 1, rest.size()));
    }
}

} // namespace FieldSplitter
