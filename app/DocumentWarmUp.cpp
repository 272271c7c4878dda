#include "DocumentWarmUp.h"

#include "platform/Exception.h"
#include "platform/quickreport/output/PdfExport.h"
#include "reports/BillDocument.h"

void warmUpDocumentOutput()
{
    BillDocument statement(DocumentKind::Statement, BillData(), ServiceContact());
    // What fails here (no report fonts, no memory) fails the run itself too,
    // which says so in its own words.
    try {
        qr::pdfDocument(statement.build(), statement.title());
    } catch (const Exception &) {
    }
}
