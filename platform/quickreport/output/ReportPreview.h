#pragma once

#include <QByteArray>

#include <functional>

namespace qr {

class Report;

// Raises an Exception, whose message tells the user why, for a path that a
// PDF from the preview must not replace.
using PdfPathCheck = std::function<void(const QByteArray &filePath)>;

// One build of the report shown in a preview window; returns when the window
// is closed. Printing from the window is one more build for the printer; its
// PDF files (Save as PDF, print to file) go only where `checkPdfPath` lets
// them. Without a display it is an Exception.
//
// Closing the window by any means (QApplication::closeAllWindows() included)
// while a print job from it is on its way ends the preview once the job has
// been accepted, or has failed: then the failure is this function's Exception.
void preview(Report &report, const PdfPathCheck &checkPdfPath = {});

} // namespace qr
