#pragma once

#include "errors/Error.h"

#include <QByteArray>

#include <optional>

// One bill data file of a batch and where its document goes.
struct BatchInput {
    QByteArray path;
    // Writing PDF files: the file to write, as a path and as its name in the
    // PDF folder. Printing: empty.
    QByteArray pdfPath;
    QByteArray pdfName;
    // Why the input is failed without being read (its PDF name is taken, it
    // is the list of the batch, ...).
    std::optional<Error> refusal = {};
    // An earlier input that is this very file (the same path again, a hard
    // link, a symlink): this one is a duplicate, and is not read.
    QByteArray duplicateOf = {};
};
