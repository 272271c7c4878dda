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

#include <memory>
#include <new>

namespace qr {

namespace {

void paintPdf(const PageLayout &layout, QBuffer &buffer, const QString &title)
{
    auto writer = std::make_unique<QPdfWriter>(&buffer);
    writer->setTitle(title);
    // Page coordinates are measured from the sheet's edges, so the page has no
    // margins of its own.
    const QPageSize paper(layout.paperSize / 10, QPageSize::Millimeter, QString(),
                          QPageSize::FuzzyMatch);
    writer->setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));

    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(writer.get()))
        throw Exception(QStringLiteral("Cannot build the PDF document"));
    try {
        paintPages(*painter, *writer, layout);
        if (!painter->end())
            throw Exception(QStringLiteral("Cannot build the PDF document"));
    } catch (...) {
        // Out of memory half-way, Qt's PDF engine cannot end the painter
        // without allocating again, and the painter's destructor would throw:
        // both are given up rather than ending the program.
        if (painter->isActive()) {
            painter.release();
            writer.release();
        }
        throw;
    }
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
