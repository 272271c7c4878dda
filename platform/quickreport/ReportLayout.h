#pragma once

#include "PageLayout.h"
#include "ReportTemplate.h"

namespace qr {

// Lays the bands of a report out page by page: the title bands once, first;
// then each sub-detail band with its header band, one copy per row of its data
// set (one with empty data texts when there is no row) and its footer band.
// Data texts read the current row of the data set they are bound to, and their
// OnPrint handlers run as they are placed; a handler may change its element's
// width, which is why the template is not const here.
PageLayout layOutReport(ReportTemplate &reportTemplate);

} // namespace qr
