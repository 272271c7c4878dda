#pragma once

#include "report/FontChoice.h"
#include "report/PageLayout.h"

class QPainter;

namespace preview {

// Paints one page of a built report, its texts in the fonts `fonts` gives. The painter's device must print the
// whole sheet (full-page mode for printers), so that page coordinates are
// measured from the sheet's edges. Used by the printer, the PDF file and the
// preview alike.
void paintPage(QPainter &painter, const report::Page &page, const report::FontChoice &fonts);

} // namespace preview
