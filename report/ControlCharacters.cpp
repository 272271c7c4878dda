#include "report/ControlCharacters.h"

#include <algorithm>

namespace report {

namespace {

// C0, DEL and C1 (Unicode's Other_Control), compared directly: every
// character of every text of a document passes here.
bool isControl(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == QChar::LineSeparator
        || code == QChar::ParagraphSeparator;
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

} // namespace report
