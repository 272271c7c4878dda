#pragma once

#include "PageLayout.h"
#include "ReportTemplate.h"

#include <QString>

#include <functional>

namespace qr {

// A band report: a template plus the document's event handlers.
//
// A build raises BeforePrint, then lays the bands out page by page: the title
// band once, first; then each sub-detail band in template order with its header
// band, one row band per row and its footer band. A band that does not fit
// above the bottom margin starts a new page; bands are never split and nothing
// repeats on later pages.
//
// Threads: a report shares nothing that a build changes with any other report.
// Its template (which OnPrint handlers change), the data sets bound to it and
// the text measuring of a build are its own, so different reports may build
// at the same time on different threads. One report, and the data sets bound
// to it, is used by one thread at a time.
class Report {
public:
    explicit Report(const QString &templatePath);
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &title() const { return template_.title; }
    const ReportTemplate &reportTemplate() const { return template_; }

    // Elements and bands by their stored names. A missing name, or one of
    // another kind, raises an Exception: it is a fault of the template.
    Label *label(const QString &name) const;
    DataText *dataText(const QString &name) const;
    Shape *shape(const QString &name) const;
    Band *band(const QString &name) const;
    SubDetailBand *subDetailBand(const QString &name) const;

    // Unbinds every band and data text from a data set that is about to go away.
    void dropBindings(const DataSet *dataSet);

    // Raised before anything is laid out, on every build.
    std::function<void()> BeforePrint;
    // Raised after output to a printer or a PDF file has ended; never after a
    // build for the preview.
    std::function<void()> AfterPrint;

    // One build: BeforePrint, then layout. No AfterPrint. The outputs
    // (output/PdfExport.h, output/ReportPrinting.h, output/ReportPreview.h)
    // build through this and raise AfterPrint themselves.
    PageLayout build();

private:
    Element *findElement(const QString &name) const;

    ReportTemplate template_;
};

} // namespace qr
