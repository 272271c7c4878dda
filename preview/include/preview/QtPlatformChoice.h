#pragma once

namespace preview {

// Without a display, or with one named that is not there, Qt would abort at
// start-up; the program then uses Qt's offscreen platform, so that printing
// and PDF output still work on a headless machine. A platform chosen in
// QT_QPA_PLATFORM stays. To be called before the application object is created.
void chooseQtPlatformForDisplay();

} // namespace preview
