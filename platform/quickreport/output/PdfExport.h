#pragma once

class QString;

namespace qr {

class Report;
struct PageLayout;

// Writes built pages to a PDF file of their paper size, titled `title`.
void writePdf(const PageLayout &layout, const QString &filePath, const QString &title);

// One build of the report, written as an A4 PDF file, then AfterPrint.
void exportToPdf(Report &report, const QString &filePath);

} // namespace qr
