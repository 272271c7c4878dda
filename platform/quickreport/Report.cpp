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
    return layOut_(*template_);
}

} // namespace qr
