/*
 * Selects Qt's offscreen platform when no display is named, unless QT_QPA_PLATFORM already names
 * one.
 */
#include "QtPlatformChoice.h"

#include "DisplayAvailability.h"

#include <QByteArray>
#include <QtGlobal>

namespace qr {

void chooseQtPlatformForDisplay()
{
    if (!displayNamed() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace qr
