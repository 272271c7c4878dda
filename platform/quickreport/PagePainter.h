#pragma once

#include "PageLayout.h"

class QPainter;

namespace qr {

// Paints one page of a built report. The painter's device must print the
// whole sheet (full-page mode for printers), so that page coordinates are
// measured from the sheet's edges. Used by the printer, the PDF file and the
// preview alike.
void paintPage(QPainter &painter, const Page &page);

} // namespace qr
