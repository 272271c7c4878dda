#pragma once

#include <QString>
#include <QStringView>

namespace TextRules {

// Removes at both ends every character whose code is 32 or less. The
// ideographic space and the no-break space stay.
QString trimmed(const QString &text);
QStringView trimmed(QStringView text);

// Removes every occurrence of `quoteMark` from `text`, ignoring letter case.
void removeQuoteMarks(QString &text, const QString &quoteMark);

} // namespace TextRules
