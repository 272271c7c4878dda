#pragma once

#include "report/PageLayout.h"
#include "pdf/DocumentInfo.h"
#include "pdf/WriterSession.h"
#include "documents/BillDocument.h"

#include <QByteArray>
#include <QString>

#include <variant>

class OutputFolder;

// Where a produced document goes: a PDF file by its path, a PDF file of an
// opened folder, or memory (a print job's PDF, or a build thrown away).
struct ToPdfFile {
    QByteArray path;
};
struct ToPdfInFolder {
    const OutputFolder *folder;
    QByteArray name;
};
struct ToMemory {};
using Destination = std::variant<ToPdfFile, ToPdfInFolder, ToMemory>;

struct Produced {
    QString title;
    int pages = 0;
    QByteArray pdf; // in memory only
};

// The one way a document is made: laid out, then written as PDF by `pdf`, the
// calling thread's session of the program's writer, to `destination`. A file
// is written whole or not at all, at the path's own bytes (see
// OutputFolder::replaceFile): the path holds the file that was there or the
// whole new document, and a symlink there is refused. Running out of memory
// is NotEnoughMemory. With `encryption` the PDF is encrypted under its
// password.
Produced produce(pdf::WriterSession &pdf, const BillDocument &document, const Destination &destination,
                 const pdf::Encryption *encryption = nullptr);

// Pages already laid out, written as produce() writes them.
Produced writePages(pdf::WriterSession &pdf, const report::PageLayout &pages, const pdf::DocumentInfo &info,
                    const Destination &destination, const pdf::Encryption *encryption = nullptr);

// What the PDF of `document` shows besides its pages: its title, and as
// shared texts the captions of its template and the digits, which every
// document of its kind shows.
pdf::DocumentInfo documentInfo(const BillDocument &document);
