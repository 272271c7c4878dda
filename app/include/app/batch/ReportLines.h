#pragma once

#include "app/batch/DocumentOutcome.h"

#include <QByteArray>
#include <QFile>

// The --report file: one JSON object a line, one line per input in input
// order, each written out as soon as its input is finished, so that a run that
// is stopped leaves a report of what it did.
//   {"file": PATH, "status": "done" | "failed" | "skipped" | "no-document" | "duplicate",
//    "pages": N, "output": PDF PATH or CUPS JOB ID, "message": WHY}
// "output" only for a done input, "message" only for a failed, skipped or
// duplicate one.
// Paths are given readable (FileNames::readable); a path that is not UTF-8
// also as its exact bytes in base64, "file_bytes" and "output_bytes".
class ReportLines {
public:
    // Creates or empties the file, which must be a regular file (no FIFO or
    // device, which would block or lose the lines); one that cannot be
    // written is CannotWriteReport.
    explicit ReportLines(const QByteArray &path);

    // A line that cannot be written whole is CannotWriteReport, and none of
    // it stays in the file.
    void write(const QByteArray &inputPath, const DocumentOutcome &outcome);

    // Whether `content` is a report of this program: not empty, and each
    // line an object with the report's "file", "status" and "pages".
    static bool isReport(const QByteArray &content);
    // Whether `path` is a regular file that holds a report of this program.
    static bool isReportAt(const QByteArray &path);

private:
    void writeWhole(const QByteArray &line);

    QString shownPath_;
    QFile file_;
};
