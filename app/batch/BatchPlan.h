#pragma once

#include "BatchInput.h"

#include <QByteArrayList>

#include <vector>

// Where each input's document goes. Writing PDF files, input "x/NAME.EXT"
// becomes "DIR/NAME.pdf"; the first input to claim a name keeps it and a later
// one with the same name is refused, so that a run never writes over a PDF it
// wrote itself. Printing, every document goes to the printer.
std::vector<BatchInput> planBatch(const QByteArrayList &inputPaths, const QByteArray &pdfDirectory);
