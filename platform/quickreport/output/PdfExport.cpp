#include "PdfExport.h"

#include "platform/Exception.h"
#include "platform/quickreport/PagedOutput.h"
#include "platform/quickreport/Report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace qr {

void writePdf(const PageLayout &layout, const QString &filePath, const QString &title)
{
    QPdfWriter writer(filePath);
    writer.setTitle(title);
    // Page coordinates are measured from the sheet's edges, so the page has no
    // margins of its own.
    const QPageSize paper(layout.paperSize / 10, QPageSize::Millimeter, QString(),
                          QPageSize::FuzzyMatch);
    writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));

    QPainter painter;
    if (!painter.begin(&writer))
        throw Exception(QStringLiteral("Cannot create file %1").arg(filePath));
    paintPages(painter, writer, layout);
    if (!painter.end())
        throw Exception(QStringLiteral("Cannot write file %1").arg(filePath));
}

void exportToPdf(Report &report, const QString &filePath)
{
    writePdf(report.build(), filePath, report.title());
    if (report.AfterPrint)
        report.AfterPrint();
}

} // namespace qr
