#pragma once

#include "report/LayoutSource.h"
#include "report/PageLayout.h"
#include "report/Template.h"
#include "report/TextMetrics.h"

namespace report {

// Lays the bands of a report out page by page: the title bands once, first;
// then each sub-detail band with its header band, one copy per row of its
// table (one with empty data texts when there is no row) and its footer band.
// A band that does not fit above the bottom margin starts a new page; bands
// are never split and nothing repeats on later pages. Texts are measured with
// `measure`. Reads the template and the source only, so one template serves
// layouts on any number of threads.
PageLayout layOutReport(const ReportTemplate &reportTemplate, const LayoutSource &source, TextMetrics &measure);

} // namespace report
