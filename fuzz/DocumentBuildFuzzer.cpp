// Input: see FuzzInput.h. The whole build of the document the file names (the
// report's events, the layout into pages, painting them into a PDF in memory)
// must neither crash nor trip a sanitizer; the one way to fail is the
// program's Exception, with a message for the error box.

#include "FuzzInput.h"
#include "app/DocumentWarmUp.h"
#include "billdata/BillDataFile.h"
#include "platform/Exception.h"
#include "platform/quickreport/output/PdfExport.h"
#include "platform/quickreport/TextMetrics.h"
#include "platform/quickreport/output/PdfExport.h"
#include "platform/vcl/MeasuringBox.h"
#include "platform/vcl/Memo.h"
#include "reports/DocumentKind.h"
#include "reports/ServiceContact.h"

#include <QGuiApplication>


extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts need an application; no display is needed for a PDF.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // Qt and fontconfig fill their font caches once, on first use; that is no
    // leak of a build.
    warmUpDocumentOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input = fuzzInput(data, size);
    Memo lines;
    lines.setLines(BillDataFile::splitLines(input.fileBytes));
    MeasuringBox measuringBox;
    const std::unique_ptr<BillReport> report =
        reportForDocumentKind(lines.line(BillDataFile::DocumentKindLine), measuringBox, ServiceContact());
    if (!report)
        return 0;
    try {
        report->handOver(lines, input.commandLine.fieldSeparator, input.commandLine.quoteMark);
        require(qr::pdfDocument(report->build(), report->title()).startsWith("%PDF-"));
    } catch (const Exception &error) {
        require(!error.message().isEmpty());
    }
    return 0;
}
