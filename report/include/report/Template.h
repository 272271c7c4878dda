#pragma once

#include "report/Elements.h"

#include <QSizeF>
#include <QString>

#include <vector>

namespace report {

struct PageSetup {
    QSizeF paperSize{2100, 2970}; // A4 portrait, tenths of a millimetre
    double topMargin = 100;
    double bottomMargin = 100;
    double leftMargin = 50;
    double rightMargin = 50;
};

// A report template as stored: page setup, report font and bands with their
// elements, every element carrying its resolved font.
struct ReportTemplate {
    QString name;
    QString title;
    PageSetup page;
    FontSpec font;
    std::vector<Band> bands; // as stored; print order follows the band links
};

// Reads a template file (a Qt resource path such as ":/documents/x.json" or a
// plain path). Anything it does not know - an element kind, a band kind, a
// property, a band link to no band - is an error, never a silent default.
ReportTemplate loadReportTemplate(const QString &path);

} // namespace report
