#include "PdfExport.h"

#include "platform/Exception.h"
#include "platform/FileReplacement.h"
#include "platform/quickreport/PagedOutput.h"
#include "platform/quickreport/Report.h"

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
    replaceFile(filePath, pdfDocument(layout, title));
}

void exportToPdf(Report &report, const QString &filePath)
{
    writePdf(report.build(), filePath, report.title());
    if (report.AfterPrint)
        report.AfterPrint();
}

} // namespace qr
