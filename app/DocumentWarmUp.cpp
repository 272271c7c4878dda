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
    const std::unique_ptr<BillReport> statement = reportForDocumentKind(QStringLiteral("1"), measuringBox, ServiceContact());
    statement->handOver(noLines, QStringLiteral(","), QStringLiteral("\""));
    // What fails here (no report fonts, no memory) fails the run itself too,
    // which says so in its own words.
    try {
        qr::pdfDocument(statement->build(), statement->title());
    } catch (const Exception &) {
    }
}
