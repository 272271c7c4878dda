#pragma once

#include "DocumentOutcome.h"

#include <QByteArray>
#include <QFile>

// The --report file: one JSON object a line, one line per input in input
// order, each written out as soon as its input is finished, so that a run that
// is stopped leaves a report of what it did.
//   {"file": PATH, "status": "done" | "failed" | "skipped" | "no-document",
//    "pages": N, "output": PDF PATH or CUPS JOB ID, "message": WHY}
// "output" only for a done input, "message" only for a failed or skipped one.
class ReportLines {
public:
    // Creates or empties the file; one that cannot be written is an Exception.
    explicit ReportLines(const QByteArray &path);

    // A line that cannot be written whole is an Exception, and none of it
    // stays in the file.
    void write(const QByteArray &inputPath, const DocumentOutcome &outcome);

private:
    void writeWhole(const QByteArray &line);

    QFile file_;
};
