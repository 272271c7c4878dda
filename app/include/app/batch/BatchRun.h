#pragma once

#include "app/batch/BatchOptions.h"
#include "pdf/Writer.h"

#include <QDeadlineTimer>
#include <QTimer>

class BuildPipeline;

// A batch from its command line to its exit status: lists the inputs, builds
// their documents on worker threads and finishes each in input order (sends
// it to the printer, deletes the bill data file, writes its report line,
// counts it), then writes the summary.
//
// Exit status 0 when every input is done or names no document, else 1; 2
// when the command line names one file for two purposes (the report is an
// input or a PDF file) or a report it must not write (no regular file, a
// symbolic link, a file that is not a report): nothing is read.
class BatchRun {
public:
    explicit BatchRun(BatchOptions options);

    int exec();

    // A close request (SIGTERM, SIGINT, SIGHUP): no input starts after it;
    // those being built or sent have 10 seconds to finish, the rest stay where
    // they are (one waiting for room on the print queue at once). A run whose
    // workers are still building then ends without them.
    void stop();

private:
    bool pastStopGrace() const;

    BatchOptions options_;
    // Writes every document's PDF, on any worker.
    const pdf::Writer writer_;
    bool stopRequested_ = false;
    QDeadlineTimer stopDeadline_;
    // Ends the wait for a document still being built once the grace is over.
    QTimer stopGrace_;
    BuildPipeline *pipeline_ = nullptr; // while the documents are built
};
