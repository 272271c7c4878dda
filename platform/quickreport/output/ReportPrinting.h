#pragma once

#include "PrintDestination.h"

#include <QByteArray>
#include <QString>

class QPrinter;

namespace qr {

class Report;

// One build of the report, written as PDF by the program's own writer and
// printed as one A4 job named after the title, then AfterPrint. An empty
// printer name means the system's default printer; there being none, or no
// printer of that name, a server that does not answer, or a document that
// cannot be built or is not accepted, is an Exception, before AfterPrint.
// While there is a display, the printing-progress window is up from the build
// until the job has been handed over.
void print(Report &report, const QString &printerName = QString(), const JobOptions &options = {});

// Opens what print() needs of the print system, as print() would on its
// first call: a run that waits anyway can pay for it then. Its failure is an
// Exception, the same print() would raise.
void loadPrintSystem();

// Sets up a printer as the carrier of the print dialog's settings for the
// report: its paper in portrait, one copy on one side, named after the title.
// Nothing is painted on it.
void setUpPrinter(QPrinter &printer, const Report &report);

// The file the print dialog's `choice` prints to, as the path's bytes; empty
// when it prints to a printer.
QByteArray fileChosen(const QPrinter &choice);

// Prints the report as the print dialog's `choice` says: to its printer with
// its copies, collating and sides, or, when it prints to a file, as a PDF
// file written the way exportToPdf() writes one. The document keeps its own
// paper whatever the dialog chose.
void printAsChosen(Report &report, const QPrinter &choice);

} // namespace qr
