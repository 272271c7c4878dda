/*
 * Takes each built outcome through its last steps in a fixed order: sending it to the printer,
 * deleting the bill data file, counting it in the tally and writing its report line. finish()
 * tells the caller whether to go on, stop the batch, or wait for room on the printer.
 */
#include "app/batch/DocumentFinisher.h"

#include "app/batch/BatchTally.h"
#include "app/batch/ReportLines.h"
#include "errors/Error.h"
#include "platform/FileNames.h"
#include "print/PrintDestination.h"

using Status = DocumentOutcome::Status;

DocumentFinisher::DocumentFinisher(BatchPrinter *printer, ReportLines *report, BatchTally &tally,
                                   std::function<void(const QString &)> writeLine)
    : printer_(printer), report_(report), tally_(tally), writeLine_(std::move(writeLine))
{
}

std::variant<DocumentFinisher::Next, BatchPrinter::NoRoom> DocumentFinisher::finish(const QByteArray &inputPath,
                                                                                     DocumentOutcome &outcome)
{
    if (outcome.notBillData) {
        // Said once, here; no input of the batch, so in no count.
        writeLine_(QStringLiteral("%1 is a report of this program, not bill data: left out")
                       .arg(FileNames::readable(inputPath)));
        tally_.leaveOut();
        return Next::GoOn;
    }
    Next next = Next::GoOn;
    if (outcome.status == Status::Done && printer_) {
        try {
            const std::variant<int, BatchPrinter::NoRoom> sent = printer_->send(outcome.printDocument, outcome.title);
            // Returned before the file is released or anything is counted, so the same outcome can
            // be finished again once there is room.
            if (const auto *noRoom = std::get_if<BatchPrinter::NoRoom>(&sent))
                return *noRoom;
            outcome.jobId = std::get<int>(sent);
        } catch (const Error &error) {
            outcome.status = Status::Failed;
            outcome.message = error.message();
            // A lost print system ends the batch, but this outcome is still counted and reported.
            if (print::isPrintSystemLost(error))
                next = Next::Stop;
        }
        outcome.printDocument.clear();
    }
    // deleteIfUnchanged() gives a message only when it kept the file. A print that failed above
    // has made the status Failed, so that file is never deleted.
    if (outcome.file && (outcome.status == Status::Done || outcome.status == Status::NoDocument)) {
        if (const std::optional<QString> kept = outcome.file->deleteIfUnchanged())
            outcome.message = *kept;
        else
            outcome.fileDeleted = true;
    }
    // Released for every outcome that reaches this point, deleted or not.
    outcome.file.reset();
    tally_.count(inputPath, outcome);
    if (report_ && !reported(inputPath, outcome))
        next = Next::Stop;
    return next;
}

// Writes the report line of an outcome; false when it cannot be written. Then
// the operator is told, and a file already deleted is named here, as it is in
// no report.
bool DocumentFinisher::reported(const QByteArray &inputPath, const DocumentOutcome &outcome)
{
    try {
        report_->write(inputPath, outcome);
        return true;
    } catch (const Error &error) {
        writeLine_(error.message());
        if (outcome.fileDeleted)
            writeLine_(QStringLiteral("%1: finished and deleted, but missing from the report")
                           .arg(FileNames::readable(inputPath)));
        return false;
    }
}
