/*
 * Reads the lines with a comma and double quote into a statement document.
 */
#include "StatementFixture.h"


Statement::Statement(const QStringList &lines, const ServiceContact &contact)
    : report_(DocumentKind::Statement, readBillData(lines, QStringLiteral(","), QStringLiteral("\"")), contact)
{
}
