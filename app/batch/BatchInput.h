#pragma once

#include <QByteArray>
#include <QString>

// One bill data file of a batch and where its document goes.
struct BatchInput {
    QByteArray path;
    // Writing PDF files: the file to write. Printing: empty.
    QByteArray pdfPath;
    // Why the input is failed without being read (its PDF name is taken).
    QString refusal;
};
