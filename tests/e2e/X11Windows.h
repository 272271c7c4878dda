#pragma once

#include <QString>

// The program's windows on the display in DISPLAY, worked with xdotool.
namespace X11 {

// Waits for a window whose title is exactly `title`; returns its id or 0.
QString waitForWindow(const QString &title, int timeoutMs = 20000);
// The same for a window other than `knownId` (a dialog's own message box
// has the dialog's title).
QString waitForAnotherWindow(const QString &title, const QString &knownId, int timeoutMs = 20000);
// Focuses the window and types a key combination such as "ctrl+p" or "Return".
void sendKey(const QString &windowId, const QString &keys);
bool windowExists(const QString &title);
// The text of a message box, as its user would select it (a triple click on
// the text) and paste it: the X selection read back.
QString messageBoxText(const QString &boxId);

} // namespace X11
