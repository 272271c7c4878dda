#pragma once

#include "pdf/DocumentInfo.h"
#include "pdf/Encryption.h"
#include "pdf/Writer.h"

#include <QByteArray>

#include <memory>

namespace report {
struct PageLayout;
}

namespace pdf {

class Serializer;

// One thread's use of a Writer: writes documents one after the other with
// what cannot be shared between threads (a compressor, the texts shaped so
// far, which the next documents of a kind show again). A single run has one,
// and each worker of a batch its own.
class WriterSession {
public:
    // `writer` outlives the session.
    explicit WriterSession(const Writer &writer);
    ~WriterSession();
    WriterSession(const WriterSession &) = delete;
    WriterSession &operator=(const WriterSession &) = delete;

    // The pages as a PDF file: drawn directly from the layout, their faces
    // embedded as subsets of the glyphs drawn, with the characters each glyph
    // stands for. The same layout and information give the same bytes but for
    // the creation date, in any session. Any failure throws; a document is
    // never written without its fonts.
    QByteArray write(const report::PageLayout &layout, const DocumentInfo &info);
    // The same document encrypted under `encryption`'s password, as a PDF 2.0
    // file: decrypted, it has the same objects as the file in the clear, and
    // no two writings give the same bytes.
    QByteArray write(const report::PageLayout &layout, const DocumentInfo &info, const Encryption &encryption);

    const Writer &writer() const { return writer_; }

private:
    struct Tools;

    QByteArray write(Serializer &file, const report::PageLayout &layout, const DocumentInfo &info);

    const Writer &writer_;
    std::unique_ptr<Tools> tools_;
};

} // namespace pdf
