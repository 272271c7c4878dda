#pragma once

#include "report/PageLayout.h"
#include "pdf/Writer.h"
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

// The one way a document is made: laid out, then written as PDF by `writer`,
// the program's own, to `destination`. A file is written whole or not at
// all, at the path's own bytes (see OutputFolder::replaceFile): the path holds
// the file that was there or the whole new document, and a symlink there is
// refused. Running out of memory is NotEnoughMemory.
Produced produce(const pdf::Writer &writer, const BillDocument &document, const Destination &destination);

// Pages already laid out, titled `title`, written as produce() writes them.
Produced writePages(const pdf::Writer &writer, const report::PageLayout &pages, const QString &title,
                    const Destination &destination);
