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

    // One build: BeforePrint, then layout. No AfterPrint.
    PageLayout build();

    // Build, write an A4 PDF file, then AfterPrint.
    void exportToPdf(const QString &filePath);
    // Build and print as one job named after the title, then AfterPrint. An
    // empty printer name means the system's default printer; there being none
    // is an error.
    void print(const QString &printerName = QString());
    // Build and show the pages in a preview window; returns when it is closed.
    // Printing from the window is one more build for the printer.
    void preview();

private:
    Element *findElement(const QString &name) const;

    ReportTemplate template_;
};

} // namespace qr
