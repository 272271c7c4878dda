#pragma once

#include <QString>

// The default queue of the test CUPS server (CUPS_SERVER): a file device whose
// output is the PDF the program sent.
namespace PrintQueue {

int completedJobCount();
// Waits until no job is pending or processing; false on time-out.
bool waitUntilIdle(int timeoutMs = 30000);
// Text of the last job's output, as pdftotext reads it.
QString lastOutputText();
int lastOutputPageCount();

} // namespace PrintQueue
