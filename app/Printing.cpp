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

void printPages(const qr::pdf::Writer &writer, const PageBuild &build, const QString &title,
                const QString &printerName, const qr::JobOptions &options)
{
    qr::PrintDestination destination(printerName, &keepRepainting);
    std::unique_ptr<qr::PrintProgressWindow> progress;
    if (qr::displayAvailable()) {
        progress = std::make_unique<qr::PrintProgressWindow>(title);
        progress->showPreparing();
    }
    const Produced produced = writePages(writer, build(), title, ToMemory{});
    if (progress)
        progress->showSending();
    destination.submit(produced.pdf, title, options);
}

void previewPages(const qr::pdf::Writer &writer, const PageBuild &build, const QString &title,
                  const std::function<void(const QByteArray &filePath)> &checkPdfPath)
{
    qr::PreviewActions actions;
    actions.print = [&writer, &build, &title](const qr::PrintChoice &choice) {
        if (choice.pdfFile.isEmpty())
            printPages(writer, build, title, choice.printer, choice.options);
        else
            writePages(writer, build(), title, ToPdfFile{choice.pdfFile});
    };
    actions.savePdf = [&writer, &title](const qr::PageLayout &shown, const QByteArray &filePath) {
        writePages(writer, shown, title, ToPdfFile{filePath});
    };
    actions.checkPdfPath = checkPdfPath;
    qr::preview(build, title, writer.fonts(), actions);
}
