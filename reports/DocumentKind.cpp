/*
 * Builds the report for a document kind by exact comparison and gives it the caller's measuring
 * box. Any other kind yields null, which a caller has to test.
 */
#include "DocumentKind.h"

#include "untBillPrintJJJYDZD.h"
#include "untBillPrintJJZHQRS.h"

std::unique_ptr<BillReport> reportForDocumentKind(const QString &documentKind, MeasuringBox &measuringBox)
{
    if (documentKind == QLatin1String("0"))
        return std::make_unique<TfrmBillPrintJJZHQRS>(measuringBox);
    if (documentKind == QLatin1String("1"))
        return std::make_unique<TfrmBillPrintJJJYDZD>(measuringBox);
    return nullptr;
}
