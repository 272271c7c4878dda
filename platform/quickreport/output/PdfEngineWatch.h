#pragma once

namespace qr {

// Qt's PDF engine (behind QPdfWriter and, here, behind QPrinter too) writes a
// stream it could not compress, short of memory, as an empty one and only
// warns: the document then lacks a page's text or a font, and nothing else
// tells. One watch per document, on the thread that paints it, turns the
// warning into a failure of that document.
class PdfEngineWatch {
public:
    PdfEngineWatch();
    ~PdfEngineWatch();

    PdfEngineWatch(const PdfEngineWatch &) = delete;
    PdfEngineWatch &operator=(const PdfEngineWatch &) = delete;

    // Throws "Not enough memory to build the document." if a stream of this
    // thread has been lost since the watch began.
    void check() const;
};

} // namespace qr
