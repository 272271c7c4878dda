#pragma once

namespace qr {

// Whether windows can be shown: a widget application on a real window system.
// Qt's offscreen platform, chosen when neither DISPLAY nor WAYLAND_DISPLAY is
// set, has none.
bool displayAvailable();

} // namespace qr
