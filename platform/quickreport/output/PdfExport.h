#pragma once

class QByteArray;
class QString;

namespace qr {

class Report;
struct PageLayout;

// Built pages as a PDF document of their paper size, titled `title`, in
// memory, by the program's own PDF writer (pdf/PdfWriter.h). Running out of
// memory is "Not enough memory to build the document."
QByteArray pdfDocument(const PageLayout &layout, const QString &title);

// Writes pdfDocument() to `filePath` in one piece (see replaceFile): the path
// holds the file that was there or the whole new document, never a part.
void writePdf(const PageLayout &layout, const QString &filePath, const QString &title);

// One build of the report, written as an A4 PDF file, then AfterPrint.
void exportToPdf(Report &report, const QString &filePath);

} // namespace qr
