/*
 * Decides whether windows can be shown: a widget application, on neither Qt's offscreen nor
 * minimal platform, with a display named in the environment.
 */
#include "preview/DisplayAvailability.h"

#include <QApplication>

namespace preview {

bool displayNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool displayAvailable()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    return displayNamed();
}

} // namespace preview
