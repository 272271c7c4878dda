#pragma once

#include "PdfValues.h"

#include <QByteArray>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace pdf {

class Compressor;
class Dictionary;
class FontFace;
class RecentSubsets;
class Serializer;
struct GlyphRun;
struct SharedFont;

// The fonts a document draws with. A glyph of its shared texts is drawn with
// their font, embedded as it was made once; the others with one subset per
// face of the glyphs drawn, with the characters they were drawn for.
class DocumentFonts {
public:
    // `sharedFonts`: those of the document's shared texts; `recentSubsets`:
    // the writer's, where the document's own subsets are looked for first
    // and compressed by `compressor` when they are not there.
    DocumentFonts(const std::vector<SharedFont> &sharedFonts, RecentSubsets &recentSubsets, Compressor &compressor);

    // The resource name of the font each glyph of `run` is drawn with.
    std::vector<const QByteArray *> use(Serializer &file, const GlyphRun &run);
    // Writes every font used; after the last page.
    void write(Serializer &file) const;
    // The entries of the pages' /Font resource dictionary.
    void writeResources(Dictionary &fontResources) const;

private:
    struct UsedFont {
        const FontFace *face;
        const SharedFont *sharedFont; // null: the document's own subset
        QByteArray name;
        Ref object;
        std::map<quint32, std::u32string> charactersOfGlyph; // the first drawn for each
    };
    UsedFont &font(Serializer &file, const FontFace *face, const SharedFont *sharedFont);

    const std::vector<SharedFont> &sharedFonts_;
    RecentSubsets &recentSubsets_;
    Compressor &compressor_;
    std::deque<UsedFont> fonts_; // a deque, as use() hands out the names
};

} // namespace pdf
