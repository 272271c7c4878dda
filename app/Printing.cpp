/*
 * Sends built bill pages to a printer or to an interactive preview. printPages builds the pages,
 * writes them as a PDF in memory and submits it, with a progress window only when there is a
 * display. previewPages gives the preview callbacks that print, write a PDF file or check a path.
 */
#include "app/Printing.h"

#include "app/Production.h"
#include "preview/DisplayAvailability.h"
#include "preview/PrintProgressWindow.h"
#include "preview/Preview.h"

#include <QCoreApplication>

#include <memory>

namespace {

// The window repaints while the print system keeps a call waiting; user input
// waits, as it does while the document is built.
bool keepRepainting()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

} // namespace

void printPages(pdf::WriterSession &pdf, const PageBuild &build, const pdf::DocumentInfo &info,
                const QString &printerName, const print::JobOptions &options)
{
    // keepRepainting lets the progress window repaint while a print-system call waits.
    print::PrintDestination destination(printerName, &keepRepainting);
    std::unique_ptr<preview::PrintProgressWindow> progress;
    if (preview::displayAvailable()) {
        progress = std::make_unique<preview::PrintProgressWindow>(info.title);
        progress->showPreparing();
    }
    const Produced produced = writePages(pdf, build(), info, ToMemory{});
    if (progress)
        progress->showSending();
    destination.submit(produced.pdf, info.title, options);
}

void previewPages(pdf::WriterSession &pdf, const PageBuild &build, const pdf::DocumentInfo &info,
                  const std::function<void(const QByteArray &filePath)> &checkPdfPath)
{
    preview::PreviewActions actions;
    // The callbacks capture by reference, so they hold only while showPreview runs. A choice that
    // names a PDF file writes the pages there instead of printing.
    actions.print = [&pdf, &build, &info](const preview::PrintChoice &choice) {
        if (choice.pdfFile.isEmpty())
            printPages(pdf, build, info, choice.printer, choice.options);
        else
            writePages(pdf, build(), info, ToPdfFile{choice.pdfFile});
    };
    actions.savePdf = [&pdf, &info](const report::PageLayout &shown, const QByteArray &filePath) {
        writePages(pdf, shown, info, ToPdfFile{filePath});
    };
    actions.checkPdfPath = checkPdfPath;
    preview::showPreview(build, info.title, pdf.writer().fonts(), actions);
}
