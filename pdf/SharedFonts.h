#pragma once

#include "EmbeddedFont.h"

#include "pdf/DocumentInfo.h"

#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pdf {

class FontFace;
class TextShaper;
struct PlacedGlyph;

// The glyphs of one face that the shared texts of a kind of document draw,
// embedded once: each document of the kind copies the same compressed font,
// and subsets and compresses only the glyphs its own data adds.
struct SharedFont {
    const FontFace *face;
    std::unordered_map<quint32, std::u32string> charactersOfGlyph;
    EmbeddedFont font;

    // Whether `glyph` is in this font, standing for the same characters.
    bool draws(const PlacedGlyph &glyph) const;
};

// The shared fonts of each set of shared texts a writer has been given, one
// per face the texts are drawn with. A program has one set per kind of
// document. Safe to use from any thread.
class SharedFonts {
public:
    // Made on first use with `shaper`, the calling thread's; a second thread
    // asking meanwhile waits for them rather than making its own.
    const std::vector<SharedFont> &of(const std::vector<SharedText> &texts, TextShaper &shaper);

private:
    std::mutex mutex_;
    // A deque: the fonts handed out stay where they are.
    std::deque<std::pair<std::vector<SharedText>, std::vector<SharedFont>>> made_;
};

} // namespace pdf
