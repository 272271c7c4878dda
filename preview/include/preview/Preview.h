#pragma once

#include "print/PrintDestination.h"

#include "report/FontChoice.h"
#include "report/PageLayout.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace preview {

// What the print dialog chose for a print from the preview.
struct PrintChoice {
    QString printer; // the CUPS queue
    print::JobOptions options;
    // Print to file: the PDF goes to this path, and there is no job.
    QByteArray pdfFile;
};

// What the preview's commands do; the preview itself writes and prints
// nothing. Each raises an Error when it fails.
struct PreviewActions {
    // Print: the document built once more and printed, or written, as chosen.
    std::function<void(const PrintChoice &choice)> print;
    // Save as PDF: the pages shown written to `filePath`.
    std::function<void(const report::PageLayout &shown, const QByteArray &filePath)> savePdf;
    // Refuses a path that a PDF from the preview must not replace; its
    // message tells the user why.
    std::function<void(const QByteArray &filePath)> checkPdfPath;
};

// Shows the pages `build` lays out in a preview window titled `title`, their
// texts in the fonts `fonts` gives; returns when the window is closed. Its PDF files (Save as
// PDF, print to file) go only where `actions.checkPdfPath` lets them. Without
// a display it is PreviewNeedsDisplay.
//
// Closing the window by any means (QApplication::closeAllWindows() included)
// while a print from it is on its way ends the preview once the print has
// ended: a failed print is this function's Error.
void showPreview(const std::function<report::PageLayout()> &build, const QString &title,
                 const report::FontChoice &fonts, const PreviewActions &actions);

} // namespace preview
