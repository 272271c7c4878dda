#include "PdfExport.h"

#include "PagedOutput.h"
#include "Report.h"
#include "platform/Exception.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace qr {

namespace {

// `destination` names the output in messages.
void paintPdf(QPdfWriter &writer, const PageLayout &layout, const QString &title,
              const QString &destination)
{
    writer.setTitle(title);
    // Page coordinates are measured from the sheet's edges, so the page has no
    // margins of its own.
    const QPageSize paper(layout.paperSize / 10, QPageSize::Millimeter, QString(),
                          QPageSize::FuzzyMatch);
    writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));

    QPainter painter;
    if (!painter.begin(&writer))
        throw Exception(QStringLiteral("Cannot create file %1").arg(destination));
    paintPages(painter, writer, layout);
    if (!painter.end())
        throw Exception(QStringLiteral("Cannot write file %1").arg(destination));
}

} // namespace

void writePdf(const PageLayout &layout, const QString &filePath, const QString &title)
{
    QPdfWriter writer(filePath);
    paintPdf(writer, layout, title, filePath);
}

QByteArray pdfDocument(const PageLayout &layout, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        paintPdf(writer, layout, title, title);
    }
    return buffer.data();
}

void Report::exportToPdf(const QString &filePath)
{
    writePdf(build(), filePath, title());
    if (AfterPrint)
        AfterPrint();
}

} // namespace qr
