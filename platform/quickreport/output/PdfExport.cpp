/*
 * Turns a page layout into PDF bytes in memory and writes them in one piece, either to a path or
 * to a folder's file. exportToPdf adds one build of the report before the write and its AfterPrint
 * hook after it.
 */
#include "PdfExport.h"

#include "platform/Exception.h"
#include "platform/FileReplacement.h"
#include "platform/quickreport/Report.h"
#include "platform/quickreport/output/pdf/PdfWriter.h"

#include <new>

namespace qr {

QByteArray pdfDocument(const PageLayout &layout, const QString &title)
{
    try {
        return pdf::buildDocument(layout, title);
    } catch (const std::bad_alloc &) {
        throw Exception(QStringLiteral("Not enough memory to build the document."));
    }
}

void writePdf(const PageLayout &layout, const QByteArray &filePath, const QString &title)
{
    replaceFile(filePath, pdfDocument(layout, title));
}

void writePdf(const PageLayout &layout, const OutputFolder &folder, const QByteArray &name, const QString &title)
{
    folder.replaceFile(name, pdfDocument(layout, title));
}

void exportToPdf(Report &report, const QByteArray &filePath)
{
    writePdf(report.build(), filePath, report.title());
    if (report.AfterPrint)
        report.AfterPrint();
}

} // namespace qr
