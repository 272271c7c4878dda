#pragma once

#include "app/batch/BatchPrinter.h"
#include "app/batch/DocumentOutcome.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <variant>

class BatchTally;
class ReportLines;

// The steps of a built document that happen in input order: its print job,
// deleting its bill data file once its document exists, its report line and
// its count.
class DocumentFinisher {
public:
    // `printer`: nothing when the documents are PDF files; `report`: nothing
    // without --report; `writeLine` tells the operator.
    DocumentFinisher(BatchPrinter *printer, ReportLines *report, BatchTally &tally,
                     std::function<void(const QString &line)> writeLine);

    // What finishing an outcome leaves to the rest of the batch.
    enum class Next {
        GoOn,
        // Nothing more can be finished: the print system is lost, or the
        // report lost a line.
        Stop,
    };
    // Finishes the outcome of the input at `inputPath`, or, when the print
    // queue has no room for its job, does nothing of it: then it is to be
    // finished again later.
    std::variant<Next, BatchPrinter::NoRoom> finish(const QByteArray &inputPath, DocumentOutcome &outcome);

private:
    bool reported(const QByteArray &inputPath, const DocumentOutcome &outcome);

    BatchPrinter *printer_;
    ReportLines *report_;
    BatchTally &tally_;
    std::function<void(const QString &)> writeLine_;
};
