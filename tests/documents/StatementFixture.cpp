/*
 * Builds the statement document from lines split at commas, with double quotes.
 */
#include "StatementFixture.h"


Statement::Statement(const QStringList &lines, const ServiceContact &contact)
    : document_{DocumentKind::Statement, readBillData(lines, QStringLiteral(","), QStringLiteral("\"")), contact}
{
}
