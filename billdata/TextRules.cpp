#include "TextRules.h"

namespace TextRules {

namespace {

bool isBlankOrControl(QChar character)
{
    return character.unicode() <= 32;
}

// Only letters have other case forms, and a search that ignores case is much
// slower, so the usual quote marks are matched exactly.
Qt::CaseSensitivity caseSensitivityOf(const QString &quoteMark)
{
    const bool caseless = quoteMark.size() == 1 && quoteMark.front().unicode() < 0x80
                          && !quoteMark.front().isLetter();
    return caseless ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString trimmed(const QString &text)
{
    const QStringView kept = trimmed(QStringView(text));
    return kept.size() == text.size() ? text : kept.toString();
}

void removeQuoteMarks(QString &text, const QString &quoteMark)
{
    if (quoteMark.isEmpty())
        return;
    const Qt::CaseSensitivity caseSensitivity = caseSensitivityOf(quoteMark);
    if (quoteMark.size() == 1)
        text.remove(quoteMark.front(), caseSensitivity); // the quick way for the usual mark
    else
        text.remove(quoteMark, caseSensitivity);
}

} // namespace TextRules
