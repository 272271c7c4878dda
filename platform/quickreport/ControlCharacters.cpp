#include "ControlCharacters.h"

#include <algorithm>

namespace qr {

namespace {

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QString withControlsAsBlanks(const QString &text)
{
    // Most texts have none: they are handed back without a copy.
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString blanked = text;
    for (QChar &c : blanked) {
        if (isControl(c))
            c = QLatin1Char(' ');
    }
    return blanked;
}

} // namespace qr
