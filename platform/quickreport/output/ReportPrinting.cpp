#include "ReportPrinting.h"

#include "CupsLibrary.h"
#include "DisplayAvailability.h"
#include "PdfExport.h"
#include "PrintProgressWindow.h"
#include "platform/quickreport/Report.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageSize>
#include <QPrinter>

#include <memory>

namespace qr {

namespace {

// The window repaints while the print system keeps a call waiting; user input
// waits, as it does while the document is built.
bool keepRepainting()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

JobOptions::Sides sidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexNone: return JobOptions::Sides::OneSided;
    case QPrinter::DuplexShortSide: return JobOptions::Sides::TwoSidedShortEdge;
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto: break; // the sheets are portrait: turned over on the long edge
    }
    return JobOptions::Sides::TwoSidedLongEdge;
}

} // namespace

void loadPrintSystem()
{
    cups();
}

void print(Report &report, const QString &printerName, const JobOptions &options)
{
    PrintDestination destination(printerName, &keepRepainting);
    { // the window is up while the report is built and sent, not for AfterPrint
        std::unique_ptr<PrintProgressWindow> progress;
        if (displayAvailable()) {
            progress = std::make_unique<PrintProgressWindow>(report.title());
            progress->showPreparing();
        }
        const QByteArray pdf = pdfDocument(report.build(), report.title());
        if (progress)
            progress->showSending();
        destination.submit(pdf, report.title(), options);
    }
    if (report.AfterPrint)
        report.AfterPrint();
}

void setUpPrinter(QPrinter &printer, const Report &report)
{
    const QSizeF paper = report.reportTemplate().page.paperSize / 10;
    printer.setPageSize(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(report.title());
}

QByteArray fileChosen(const QPrinter &choice)
{
    if (choice.outputFormat() != QPrinter::PdfFormat)
        return {};
    return QFile::encodeName(choice.outputFileName());
}

void printAsChosen(Report &report, const QPrinter &choice)
{
    if (const QByteArray file = fileChosen(choice); !file.isEmpty()) {
        exportToPdf(report, file);
        return;
    }
    JobOptions options;
    options.copies = choice.copyCount();
    options.collateCopies = choice.collateCopies();
    options.sides = sidesOf(choice.duplex());
    print(report, choice.printerName(), options);
}

} // namespace qr
