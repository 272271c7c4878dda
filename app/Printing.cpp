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

void printPages(const pdf::Writer &writer, const PageBuild &build, const QString &title,
                const QString &printerName, const print::JobOptions &options)
{
    print::PrintDestination destination(printerName, &keepRepainting);
    std::unique_ptr<preview::PrintProgressWindow> progress;
    if (preview::displayAvailable()) {
        progress = std::make_unique<preview::PrintProgressWindow>(title);
        progress->showPreparing();
    }
    const Produced produced = writePages(writer, build(), title, ToMemory{});
    if (progress)
        progress->showSending();
    destination.submit(produced.pdf, title, options);
}

void previewPages(const pdf::Writer &writer, const PageBuild &build, const QString &title,
                  const std::function<void(const QByteArray &filePath)> &checkPdfPath)
{
    preview::PreviewActions actions;
    actions.print = [&writer, &build, &title](const preview::PrintChoice &choice) {
        if (choice.pdfFile.isEmpty())
            printPages(writer, build, title, choice.printer, choice.options);
        else
            writePages(writer, build(), title, ToPdfFile{choice.pdfFile});
    };
    actions.savePdf = [&writer, &title](const report::PageLayout &shown, const QByteArray &filePath) {
        writePages(writer, shown, title, ToPdfFile{filePath});
    };
    actions.checkPdfPath = checkPdfPath;
    preview::showPreview(build, title, writer.fonts(), actions);
}
