#include "DocumentWarmUp.h"

#include "platform/Exception.h"
#include "platform/quickreport/output/PdfExport.h"
#include "reports/BillDocument.h"

void warmUpDocumentOutput()
{
    // Both documents: each has its own captions to shape and its own fonts of
    // them for the PDF writer to make.
    for (const DocumentKind kind : {DocumentKind::Statement, DocumentKind::Confirmation}) {
        BillDocument document(kind, BillData(), ServiceContact());
        // What fails here (no report fonts, no memory) fails the run itself
        // too, which says so in its own words.
        try {
            qr::pdfDocument(document.build(), document.title());
        } catch (const Exception &) {
            return;
        }
    }
}
