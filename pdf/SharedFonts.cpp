/*
 * Works out, once for each distinct set of shared texts, the embedded subset fonts those texts
 * draw, and keeps them for later calls. sharedFontsOf shapes every text with the caller's shaper,
 * gathers each face's glyphs with the characters they first stand for, and embeds each face that
 * drew at least one such glyph. SharedFont::draws lets a document take a glyph from a shared font
 * only when it stands for the same characters there.
 */
#include "SharedFonts.h"

#include "ShapedText.h"

#include <algorithm>
#include <map>

namespace pdf {

namespace {

std::vector<SharedFont> sharedFontsOf(const std::vector<SharedText> &texts, TextShaper &shaper)
{
    // Each face's glyphs with the characters each is first drawn for.
    std::map<const FontFace *, std::map<quint32, std::u32string>> glyphsOfFace;
    // The map is ordered by address, so this list is what keeps the fonts in the order the texts
    // first use their faces.
    std::vector<const FontFace *> faces; // in order of first use
    for (const SharedText &text : texts) {
        report::TextItem item;
        item.text = text.text;
        item.font = text.font;
        for (const GlyphRun &run : shaper.shape(item)) {
            auto [entry, isNew] = glyphsOfFace.try_emplace(run.face);
            if (isNew)
                faces.push_back(run.face);
            for (const PlacedGlyph &glyph : run.glyphs) {
                if (!glyph.characters.empty())
                    entry->second.try_emplace(glyph.glyph, glyph.characters);
            }
        }
    }
    Compressor compressor(Compression::Small);
    std::vector<SharedFont> fonts;
    for (const FontFace *face : faces) {
        const std::map<quint32, std::u32string> &glyphs = glyphsOfFace[face];
        if (!glyphs.empty())
            fonts.push_back({face, {glyphs.begin(), glyphs.end()}, embeddedFont(*face, glyphs, compressor)});
    }
    return fonts;
}

} // namespace

bool SharedFont::draws(const PlacedGlyph &glyph) const
{
    const auto found = charactersOfGlyph.find(glyph.glyph);
    return found != charactersOfGlyph.end() && found->second == glyph.characters;
}

const std::vector<SharedFont> &SharedFonts::of(const std::vector<SharedText> &texts, TextShaper &shaper)
{
    std::lock_guard lock(mutex_);
    // A linear search comparing whole text lists; equal lists share one entry.
    auto found = std::find_if(made_.begin(), made_.end(), [&texts](const auto &made) { return made.first == texts; });
    if (found == made_.end())
        found = made_.insert(made_.end(), {texts, sharedFontsOf(texts, shaper)});
    return found->second;
}

} // namespace pdf
