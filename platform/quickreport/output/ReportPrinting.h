#pragma once

#include <QString>

class QPrinter;

namespace qr {

class Report;

// One build of the report printed as one job named after the title, then
// AfterPrint. An empty printer name means the system's default printer; there
// being none, or no printer of that name, is an Exception.
void print(Report &report, const QString &printerName = QString());

// Sets a printer up for the report's sheets: its paper in portrait, painted
// from the sheet's corner, one copy on one side, the job named after the title.
void setUpPrinter(QPrinter &printer, const Report &report);

// One build of the report for a printer that has been set up: BeforePrint,
// layout, the pages printed on the report's paper as one job, then AfterPrint.
// While there is a display, the printing-progress window is up from the build
// until the job has been handed over. A printer that cannot be opened or does
// not take the job is an Exception.
void printReport(Report &report, QPrinter &printer);

} // namespace qr
