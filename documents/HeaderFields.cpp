/*
 * Prepares header fields for printing: only the address field loses its blanks.
 */
#include "HeaderFields.h"

#include "billdata/BillData.h"

QString shownHeaderField(const BillData &data, int number)
{
    const QString value = data.headerField(number);
    return number == AddressField ? withoutBlanks(value) : value;
}

QString withoutBlanks(const QString &text)
{
    return QString(text).remove(QLatin1Char(' '));
}
