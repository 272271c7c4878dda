#pragma once

#include <QByteArray>
#include <QString>

#include "billdata/OpenedBillDataFile.h"

#include <memory>

// What became of one input, from its build to the line in the report.
struct DocumentOutcome {
    enum class Status {
        Done,
        Failed,
        Skipped,          // marked for the preview: kept, and the batch fails
        NoDocument,
        Duplicate,        // the same file as an earlier input, which stands for it
        HeldByAnotherRun, // reported skipped: that run prints it, this one has not failed
    };

    Status status = Status::Failed;
    int pages = 0;
    // The PDF file is under its investor's password (--encrypt).
    bool encrypted = false;
    // Where the document went: the PDF file, or the print job once CUPS has taken it.
    QByteArray pdfPath;
    int jobId = 0;
    // Why an input failed, was skipped or is a duplicate.
    QString message;
    // The bill data file is gone: its document exists, or it named none.
    bool fileDeleted = false;
    // The file is a report of this program (an earlier batch's, left in an
    // input folder), not bill data: it is no input of the batch, and is kept.
    bool notBillData = false;

    // The file as it was read, held open and locked until it is deleted or
    // the outcome goes away.
    std::unique_ptr<OpenedBillDataFile> file;
    // Printing: the document as PDF and its title, for the print job.
    QByteArray printDocument;
    QString title;
};
