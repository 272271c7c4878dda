#include "preview/QtPlatformChoice.h"

#include "preview/DisplayAvailability.h"

#include <QByteArray>
#include <QtGlobal>

namespace preview {

void chooseQtPlatformForDisplay()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen"); // an X server that is not there: no display
    else if (!displayNamed())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace preview
