#include "billdata/TextRules.h"

#include <algorithm>

namespace TextRules {

namespace {

bool isBlankOrControl(QChar character)
{
    return character.unicode() <= 32;
}

// Only letters have other case forms, and a search that ignores case is much
// slower, so the usual quote marks are matched exactly.
bool hasNoOtherCase(const QString &quoteMark)
{
    return quoteMark.size() == 1 && quoteMark.front().unicode() < 0x80
           && !quoteMark.front().isLetter();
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
    if (hasNoOtherCase(quoteMark)) {
        // The usual mark, in the many short values of a file: a plain loop is
        // quickest.
        QChar *begin = text.data();
        QChar *end = begin + text.size();
        QChar *kept = std::remove(begin, end, quoteMark.front());
        if (kept != end)
            text.truncate(kept - begin);
        return;
    }
    text.remove(quoteMark, Qt::CaseInsensitive);
}

} // namespace TextRules
