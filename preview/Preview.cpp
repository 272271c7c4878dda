/*
 * Shows a preview and waits in a local event loop until the window closes, then rethrows the
 * failure of any print made from it.
 */
#include "preview/Preview.h"

#include "preview/DisplayAvailability.h"
#include "preview/PreviewWindow.h"
#include "errors/Error.h"

#include <QEventLoop>

namespace preview {

void showPreview(const std::function<report::PageLayout()> &build, const QString &title,
                 const report::FontChoice &fonts, const PreviewActions &actions)
{
    // Checked before build runs, so no pages are laid out without a display.
    if (!displayAvailable())
        throw Error(ErrorKind::PreviewNeedsDisplay);

    PreviewWindow window(build(), title, fonts, actions);
    QEventLoop untilClosed;
    QObject::connect(&window, &PreviewWindow::closed, &untilClosed, &QEventLoop::quit);
    window.show();
    untilClosed.exec();
    if (window.failure())
        std::rethrow_exception(window.failure());
}

} // namespace preview
