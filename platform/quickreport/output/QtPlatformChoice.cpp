#include "QtPlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

void chooseQtPlatformForDisplay()
{
    const bool displayNamed = !qEnvironmentVariableIsEmpty("DISPLAY")
                              || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!displayNamed && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
