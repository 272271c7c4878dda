#pragma once

#include <QString>

// The program's windows on the display in DISPLAY, worked with xdotool.
namespace X11 {

// Waits for a window whose title is exactly `title`; returns its id or 0.
QString waitForWindow(const QString &title, int timeoutMs = 20000);
// Focuses the window and types a key combination such as "ctrl+p" or "Return".
void sendKey(const QString &windowId, const QString &keys);
bool windowExists(const QString &title);

} // namespace X11
