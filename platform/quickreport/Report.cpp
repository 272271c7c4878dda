/*
 * Builds a layout by running the layout function on the shared template, then ties the template to
 * it.
 */
#include "Report.h"

#include <utility>

namespace qr {

Report::Report(std::shared_ptr<const ReportTemplate> reportTemplate, LayOut layOut)
    : template_(std::move(reportTemplate)), layOut_(std::move(layOut))
{
}

Report::~Report() = default;

PageLayout Report::build()
{
    PageLayout layout = layOut_(*template_);
    layout.reportTemplate = template_;
    return layout;
}

} // namespace qr
