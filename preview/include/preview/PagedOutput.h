#pragma once

#include "report/FontChoice.h"
#include "report/PageLayout.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace preview {

// Paints every page of a built report on its own sheet of `device`, which
// `painter` is already painting on, its texts in the fonts `fonts` gives. The device must measure from the sheet's
// corner. `beforePage`, when set, is told each page's index before it is painted.
void paintPages(QPainter &painter, QPagedPaintDevice &device, const report::PageLayout &layout,
                const report::FontChoice &fonts, const std::function<void(int pageIndex)> &beforePage = {});

} // namespace preview
