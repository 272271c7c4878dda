#pragma once

#include "report/PageLayout.h"
#include "print/PrintDestination.h"
#include "pdf/DocumentInfo.h"
#include "pdf/WriterSession.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Lays a document's pages out, as often as it is printed or shown.
using PageBuild = std::function<report::PageLayout()>;

// Prints the pages `build` lays out as one A4 job named by the title of `info`
// on `printerName` (the system's default printer when empty), written by `pdf`
// as produce() writes them. No such printer, a server that does not answer, or
// pages that cannot be built or are not accepted, is an Error. While
// there is a display, the printing-progress window is up from the build until
// the job has been handed over.
void printPages(pdf::WriterSession &pdf, const PageBuild &build, const pdf::DocumentInfo &info,
                const QString &printerName, const print::JobOptions &options = {});

// Shows the pages `build` lays out in the preview window, in the fonts of the
// writer of `pdf`, which writes its PDF files; returns when it is closed. Its
// Print builds them again and prints them as the print dialog chose, or writes
// them to the file chosen; Save as PDF writes the pages shown. A PDF file goes
// only where `checkPdfPath` lets it (it raises an Error for a path refused).
void previewPages(pdf::WriterSession &pdf, const PageBuild &build, const pdf::DocumentInfo &info,
                  const std::function<void(const QByteArray &filePath)> &checkPdfPath = {});
