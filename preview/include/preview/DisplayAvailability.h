#pragma once

namespace preview {

// Whether the environment names a display: DISPLAY or WAYLAND_DISPLAY is set.
// The one place that says what counts as a display.
bool displayNamed();

// Whether windows can be shown: a widget application on a real window system
// that a display is named for. Qt's offscreen platform, chosen when no display
// is named, has none.
bool displayAvailable();

} // namespace preview
