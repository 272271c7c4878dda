#include "FieldSplitter.h"

#include "TextRules.h"

#include <algorithm>

namespace FieldSplitter {

void split(const QString &line, const QString &separator, const QString &quoteMark, Mode mode,
           const FieldSink &deliver)
{
    // All values of a line are made in one buffer. A consumer that keeps a
    // value shares the buffer, and the next value then gets one of its own.
    QString value;
    const auto take = [&value](QStringView text) {
        value.resize(0);
        value.append(TextRules::trimmed(text));
    };

    QStringView rest(line);
    for (int fieldNumber = 1; !rest.isEmpty(); ++fieldNumber) {
        const qsizetype separatorAt = rest.indexOf(separator);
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
