#include "DocumentWarmUp.h"

#include "platform/Exception.h"
#include "platform/quickreport/output/PdfExport.h"
#include "platform/vcl/MeasuringBox.h"
#include "platform/vcl/Memo.h"
#include "reports/DocumentKind.h"
#include "reports/ServiceContact.h"

void warmUpDocumentOutput()
{
    MeasuringBox measuringBox;
    const Memo noLines;
    // Both documents: each has its own captions to shape and its own fonts of
    // them for the PDF writer to make.
    for (const QString &kind : {QStringLiteral("1"), QStringLiteral("0")}) {
        const std::unique_ptr<BillReport> report = reportForDocumentKind(kind, measuringBox, ServiceContact());
        report->handOver(noLines, QStringLiteral(","), QStringLiteral("\""));
        // What fails here (no report fonts, no memory) fails the run itself
        // too, which says so in its own words.
        try {
            qr::pdfDocument(report->build(), report->title());
        } catch (const Exception &) {
            return;
        }
    }
}
