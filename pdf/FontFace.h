#pragma once

#include <QByteArray>
#include <QString>

#include "FontDescriptor.h"

#include <memory>
#include <vector>

namespace pdf {

// One font file's face as the PDF needs it: its metrics, advances and
// characters, and subsets of its glyphs to embed. Once opened (and maybe
// prepared) it is only read, by any number of threads.
class FontFace {
public:
    enum class Outlines { TrueType, Cff };

    // The face in `file` (`index` inside a collection); none when it cannot be
    // read. Throws when it is a CFF face whose glyphs have no CIDs.
    static std::unique_ptr<FontFace> open(const QByteArray &file, int index);

    ~FontFace();
    FontFace(const FontFace &) = delete;
    FontFace &operator=(const FontFace &) = delete;

    const QByteArray &postScriptName() const { return postScriptName_; }
    Outlines outlines() const { return outlines_; }
    bool isBold() const { return weight_ >= 600; }
    const FontDescriptor &descriptor() const { return descriptor_; }
    // In thousandths of the em.
    double advance(quint32 glyph) const;
    // The glyph the face maps `character` to; 0 when it has none.
    quint32 glyphOf(char32_t character) const;
    // The two-byte code a document draws `glyph` by: its id in a TrueType
    // face, its CID in a CFF one.
    quint32 code(quint32 glyph) const;

    struct Subset {
        // A TrueType font for /FontFile2, or the bare CFF table for
        // /FontFile3 /CIDFontType0C.
        QByteArray program;
        // TrueType: the subset's glyph id of each glyph asked for, in order.
        // CFF: empty; each glyph keeps its CID.
        std::vector<quint32> newGlyphs;
    };
    // A font program of `glyphs` (sorted, unique; glyph 0 included).
    Subset subset(const std::vector<quint32> &glyphs) const;

    // Reads the whole face into HarfBuzz's subsetting accelerator, from which
    // each later subset is made several times faster: worth it for a face
    // subset many times, as it takes the time of a hundred plain subsets or
    // more, and preparationSize() of memory. A face that cannot be prepared
    // stays as it was: then false. Only before the face is shared between
    // threads.
    bool prepareForSubsetting();
    std::size_t preparationSize() const;

    // The table `tag` ("head") of the face as it is in its file; empty when
    // it has none.
    QByteArray table(const char (&tag)[5]) const;

private:
    struct Backend;
    explicit FontFace(std::unique_ptr<Backend> backend);

    std::unique_ptr<Backend> backend_;
    std::vector<quint16> cidOfGlyph_; // CFF only
    QByteArray postScriptName_;
    Outlines outlines_ = Outlines::TrueType;
    int weight_ = 400;
    FontDescriptor descriptor_;
};

} // namespace pdf
