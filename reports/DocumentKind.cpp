#include "DocumentKind.h"

#include "untBillPrintJJJYDZD.h"
#include "untBillPrintJJZHQRS.h"

std::unique_ptr<BillReport> reportForDocumentKind(const QString &documentKind, MeasuringBox &measuringBox,
                                                  const ServiceContact &contact)
{
    if (documentKind == QLatin1String("0"))
        return std::make_unique<TfrmBillPrintJJZHQRS>(measuringBox, contact);
    if (documentKind == QLatin1String("1"))
        return std::make_unique<TfrmBillPrintJJJYDZD>(measuringBox, contact);
    return nullptr;
}
