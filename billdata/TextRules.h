#pragma once

#include <QString>

namespace TextRules {

// Removes at both ends every character whose code is 32 or less. The
// ideographic space and the no-break space stay.
QString trimmed(const QString &text);

// Removes every occurrence of `quoteMark`, ignoring letter case.
QString withoutQuoteMarks(const QString &text, const QString &quoteMark);

} // namespace TextRules
