/*
 * Builds the period text of the statement from the two raw eight-digit dates held in bill data.
 */
#include "Statement.h"

#include "billdata/BillData.h"

QString statementPeriod(const BillData &data)
{
    return formatDate8(data.periodBegin) + QStringLiteral("至") + formatDate8(data.periodEnd);
}

QString formatDate8(const QString &yyyymmdd)
{
    return yyyymmdd.mid(0, 4) + QLatin1Char('-') + yyyymmdd.mid(4, 2) + QLatin1Char('-')
           + yyyymmdd.mid(6, 2);
}
