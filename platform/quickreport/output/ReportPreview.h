#pragma once

namespace qr {

class Report;

// One build of the report shown in a preview window; returns when the window
// is closed. Printing from the window is one more build for the printer.
// Without a display it is an Exception.
void preview(Report &report);

} // namespace qr
