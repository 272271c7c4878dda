#pragma once

#include "report/FontChoice.h"

#include <memory>

namespace pdf {

// Writes pages as PDF files, through a WriterSession on each thread that
// writes. Made once by the program and shared by its threads: it keeps what
// its documents share (the faces, opened once; the fonts of the texts every
// document of a kind shows; the latest subsets of documents' own glyphs).
class Writer {
public:
    // What the writer is made for, which decides whether it prepares faces
    // for fast subsetting.
    enum class Workload {
        // A single run: a document, built once more after its warm-up.
        FewDocuments,
        // A batch: each TrueType face is prepared when it is first drawn
        // with, where the address space under its limit has room for it; the
        // time this takes is that of a hundred or more plain subsets.
        ManyDocuments,
    };

    // `fonts`: the fonts the pages to write are laid out in.
    Writer(report::FontChoice fonts, Workload workload);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    const report::FontChoice &fonts() const { return fonts_; }

private:
    friend class WriterSession;
    struct Shared;

    report::FontChoice fonts_;
    std::unique_ptr<Shared> shared_;
};

} // namespace pdf
