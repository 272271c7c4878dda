/*
 * Turns a built page layout into a PDF document. paintPdf points a QPdfWriter at an in-memory
 * buffer with the layout's paper size and no margins, then paints the pages through paintPages.
 * pdfDocument returns the buffer's bytes, and writePdf hands them to replaceFile.
 * Report::exportToPdf builds, writes, then raises AfterPrint.
 */
#include "PdfExport.h"

#include "PagedOutput.h"
#include "Report.h"
#include "platform/Exception.h"
#include "platform/FileReplacement.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <new>

namespace qr {

namespace {

void paintPdf(const PageLayout &layout, QBuffer &buffer, const QString &title)
{
    QPdfWriter writer(&buffer);
    // The paper size is kept in tenths of a millimetre, so dividing by 10 gives millimetres: 2100
    // by 2970 becomes 210 by 297 mm.
    writer.setTitle(title);
    // Page coordinates are measured from the sheet's edges, so the page has no
    // margins of its own.
    const QPageSize paper(layout.paperSize / 10, QPageSize::Millimeter, QString(),
                          QPageSize::FuzzyMatch);
    writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));

    QPainter painter;
    if (!painter.begin(&writer))
        throw Exception(QStringLiteral("Cannot build the PDF document"));
    paintPages(painter, writer, layout);
    if (!painter.end())
        throw Exception(QStringLiteral("Cannot build the PDF document"));
}

} // namespace

// Running out of memory anywhere while painting is reported as a readable Exception rather than a
// bare std::bad_alloc.
QByteArray pdfDocument(const PageLayout &layout, const QString &title)
{
    try {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        paintPdf(layout, buffer, title);
        return buffer.buffer();
    } catch (const std::bad_alloc &) {
        throw Exception(QStringLiteral("Not enough memory to build the document."));
    }
}

void writePdf(const PageLayout &layout, const QString &filePath, const QString &title)
{
    // The whole document is built before anything is written, so a failed build leaves the file
    // untouched.
    replaceFile(filePath, pdfDocument(layout, title));
}

void Report::exportToPdf(const QString &filePath)
{
    writePdf(build(), filePath, title());
    // Reached only when the write succeeded; an exception skips AfterPrint.
    if (AfterPrint)
        AfterPrint();
}

} // namespace qr
