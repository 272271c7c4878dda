#pragma once

#include "app/batch/BatchInput.h"

#include <QByteArray>

#include <vector>

class OutputFolder;

// Files of a batch that are not bill data: the report it writes and the list
// it reads (empty when there is none; "-" is standard input).
struct BatchSideFiles {
    QByteArray reportPath;
    QByteArray listPath;
};

// Whether `error` says that files of a command line are each other (the
// report is an input, the list or a PDF file) or that its report must not be
// written: the batch cannot run as given, and nothing is read.
bool isBatchConflict(const Error &error);

// A report that exists and is not a regular file (a FIFO, a device, a
// folder) is a conflict: it would block the run or never keep a line. So is a
// symbolic link, whose target the report would replace, and a file that is
// not empty and not a report of this program, which it would overwrite.
// Asked after planBatch(), whose conflicts name the file the report is.
void requireUsableReport(const QByteArray &reportPath);

// Where each input's document goes, and which inputs cannot be taken.
//
// Writing PDF files, input "x/NAME.EXT" becomes "DIR/NAME.pdf", by the name's
// own bytes; the first input to claim a name keeps it and a later one with
// the same name is refused, so that a run never writes over a PDF it wrote
// itself. Nor over one of its inputs or its list: that input is refused too.
// Printing, every document goes to the printer. An input that is the same
// file as an earlier one is marked as its duplicate.
//
// Inputs, report, list and PDF files are compared as files (device and
// inode), and the report also by where it will be made: a report that is an
// input or a PDF file, or the list, is a conflict; an input that is the list
// is refused.
std::vector<BatchInput> planBatch(std::vector<BatchInput> inputs, const OutputFolder *pdfFolder,
                                  const BatchSideFiles &sideFiles);
