/*
 * Shows one build of a report in a preview window and blocks in a local event loop until the
 * window closes. Any failure the window recorded is then rethrown.
 */
#include "ReportPreview.h"

#include "DisplayAvailability.h"
#include "PreviewWindow.h"
#include "platform/Exception.h"
#include "platform/quickreport/Report.h"

#include <QEventLoop>

namespace qr {

void preview(Report &report, const PdfPathCheck &checkPdfPath)
{
    // Checked before the report is built, so no build is spent without a display.
    if (!displayAvailable())
        throw Exception(QStringLiteral("The print preview needs a display"));

    PreviewWindow window(report, report.build(), checkPdfPath);
    QEventLoop untilClosed;
    QObject::connect(&window, &PreviewWindow::closed, &untilClosed, &QEventLoop::quit);
    window.show();
    untilClosed.exec();
    if (window.failure())
        std::rethrow_exception(window.failure());
}

} // namespace qr
