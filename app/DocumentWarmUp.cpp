/*
 * Builds one document from the given values, renders it into an in-memory PDF and discards the
 * result.
 */
#include "DocumentWarmUp.h"

#include "platform/quickreport/output/PdfExport.h"
#include "reports/BillDocument.h"

void warmUpDocumentOutput(DocumentKind kind, BillData data, ServiceContact contact)
{
    BillDocument document(kind, std::move(data), std::move(contact));
    qr::pdfDocument(document.build(), document.title());
}
