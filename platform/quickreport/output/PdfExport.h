#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

class OutputFolder;

namespace qr {

class Report;
struct PageLayout;

// Built pages as a PDF document of their paper size, titled `title`, in
// memory, by the program's own PDF writer (pdf/PdfWriter.h). Running out of
// memory is "Not enough memory to build the document."
QByteArray pdfDocument(const PageLayout &layout, const QString &title);

// Writes pdfDocument() to `filePath`, the path's own bytes, in one piece (see
// OutputFolder::replaceFile): the path holds the file that was there or the
// whole new document, never a part, and a symlink there is refused.
void writePdf(const PageLayout &layout, const QByteArray &filePath, const QString &title);
// The same as the file `name` of `folder`.
void writePdf(const PageLayout &layout, const OutputFolder &folder, const QByteArray &name, const QString &title);

// One build of the report, written as an A4 PDF file, then AfterPrint.
void exportToPdf(Report &report, const QByteArray &filePath);
inline void exportToPdf(Report &report, const QString &filePath)
{
    exportToPdf(report, QFile::encodeName(filePath));
}

} // namespace qr
