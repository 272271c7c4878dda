#include "ReportPrinting.h"

#include "DisplayAvailability.h"
#include "PdfEngineWatch.h"
#include "PrintProgressWindow.h"
#include "PrintSystem.h"
#include "platform/Exception.h"
#include "platform/quickreport/PagedOutput.h"
#include "platform/quickreport/Report.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <memory>

namespace qr {

namespace {

// Qt quietly prints to the first queue when there is no default printer, and
// to whatever it can when a named one is missing, so both are looked up here.
QPrinterInfo targetPrinter(const QString &printerName)
{
    if (printerName.isEmpty()) {
        QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        if (printer.isNull())
            throw Exception(QStringLiteral("No default printer is set up"));
        return printer;
    }
    QPrinterInfo printer = QPrinterInfo::printerInfo(printerName);
    if (printer.isNull())
        throw Exception(QStringLiteral("No printer named %1 is set up").arg(printerName));
    return printer;
}

QString destination(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName()
                                                            : printer.outputFileName();
}

// Qt hands the finished document to CUPS inside QPainter::end() and drops the
// answer. libcups keeps the status of the last request of each thread, so it
// is read straight afterwards: a queue that refuses the job must not pass for
// a printed document.
void checkJobAccepted(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw Exception(QStringLiteral("The printer %1 did not accept the print job: %2")
                            .arg(printer.printerName(), QString::fromUtf8(cupsLastErrorString())));
}

// The pages as one job, each told to the progress window when there is one.
void printPages(QPrinter &printer, const PageLayout &layout, PrintProgressWindow *progress)
{
    const PdfEngineWatch watch;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&printer))
        throw Exception(QStringLiteral("Cannot print to %1").arg(destination(printer)));
    try {
        paintPages(*painter, printer, layout, [progress, &layout](int pageIndex) {
            if (progress)
                progress->showPage(pageIndex, int(layout.pages.size()));
        });
        watch.check();
    } catch (...) {
        // Ending the painter would send the pages painted so far as the job.
        painter.release();
        throw;
    }
    if (!painter->end() || printer.printerState() == QPrinter::Error)
        throw Exception(QStringLiteral("Printing to %1 failed").arg(destination(printer)));
    // The last page is written as the job is sent: that job is spoiled, but
    // the run still fails and keeps the bill data file.
    watch.check();
    checkJobAccepted(printer);
}

// The report's paper in portrait, painted from the sheet's corner.
void useReportSheet(QPrinter &printer, const Report &report)
{
    const QSizeF paper = report.reportTemplate().page.paperSize / 10;
    printer.setPageSize(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
}

} // namespace

void setUpPrinter(QPrinter &printer, const Report &report)
{
    useReportSheet(printer, report);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(report.title());
}

void printReport(Report &report, QPrinter &printer)
{
    // The print dialog puts the queue's default paper in; the document keeps its own.
    useReportSheet(printer, report);
    { // the window is up while the report is built and printed, not for AfterPrint
        std::unique_ptr<PrintProgressWindow> progress;
        if (displayAvailable()) {
            progress = std::make_unique<PrintProgressWindow>(report.title());
            progress->showPreparing();
        }
        printPages(printer, report.build(), progress.get());
    }
    if (report.AfterPrint)
        report.AfterPrint();
}

void print(Report &report, const QString &printerName)
{
    requirePrintSystemAnswers();
    QPrinter printer(targetPrinter(printerName), QPrinter::HighResolution);
    setUpPrinter(printer, report);
    printReport(report, printer);
}

} // namespace qr
