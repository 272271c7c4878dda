/*
 * Maps the kind line of a bill data file to a kind by exact string comparison.
 */
#include "documents/DocumentKind.h"

std::optional<DocumentKind> documentKindOf(const QString &documentKindLine)
{
    if (documentKindLine == QLatin1String("0"))
        return DocumentKind::Confirmation;
    if (documentKindLine == QLatin1String("1"))
        return DocumentKind::Statement;
    return std::nullopt;
}
