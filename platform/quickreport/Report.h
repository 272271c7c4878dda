#pragma once

#include "PageLayout.h"
#include "ReportTemplate.h"

#include <QString>

#include <functional>
#include <memory>

namespace qr {

// A document ready for the outputs: its template, shared and read-only, and
// the layout of its pages from its data.
//
// Threads: the template is only read, so reports on different threads may
// share it and build at the same time. One report is used by one thread at a
// time.
class Report {
public:
    using LayOut = std::function<PageLayout(const ReportTemplate &)>;

    Report(std::shared_ptr<const ReportTemplate> reportTemplate, LayOut layOut);
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &title() const { return template_->title; }
    const ReportTemplate &reportTemplate() const { return *template_; }

    // Raised after output to a printer or a PDF file has ended; never after a
    // build for the preview.
    std::function<void()> AfterPrint;

    // One layout of the pages. No AfterPrint: the outputs
    // (output/PdfExport.h, output/ReportPrinting.h, output/ReportPreview.h)
    // build through this and raise AfterPrint themselves.
    PageLayout build();

private:
    std::shared_ptr<const ReportTemplate> template_;
    LayOut layOut_;
};

} // namespace qr
