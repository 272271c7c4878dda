/*
 * Keeps one entry per pair of face and shared font, named F1, F2 and on in the order of first use.
 * use() sends each glyph of a run to its shared font's entry when that font draws the glyph, and
 * otherwise to the document's own subset of the face, noting the characters the glyph was drawn
 * for. Each entry's object is reserved when it first appears, so pages can refer to it. write()
 * then fills those objects after the last page, and writeResources() pairs each name with its
 * object.
 */
#include "DocumentFonts.h"

#include "EmbeddedFont.h"
#include "RecentSubsets.h"
#include "Serializer.h"
#include "ShapedText.h"
#include "SharedFonts.h"

#include <algorithm>

namespace pdf {

DocumentFonts::DocumentFonts(const std::vector<SharedFont> &sharedFonts, RecentSubsets &recentSubsets,
                             Compressor &compressor)
    : sharedFonts_(sharedFonts), recentSubsets_(recentSubsets), compressor_(compressor)
{
}

DocumentFonts::UsedFont &DocumentFonts::font(Serializer &file, const FontFace *face, const SharedFont *sharedFont)
{
    auto used = std::find_if(fonts_.begin(), fonts_.end(), [&](const UsedFont &font) {
        return font.face == face && font.sharedFont == sharedFont;
    });
    if (used != fonts_.end())
        return *used;
    // The name counts the entries before this one, plus one: with two fonts already used, this one
    // is F3.
    fonts_.push_back({face, sharedFont, "F" + QByteArray::number(qsizetype(fonts_.size()) + 1), file.reserve(), {}});
    return fonts_.back();
}

std::vector<const QByteArray *> DocumentFonts::use(Serializer &file, const GlyphRun &run)
{
    const auto sharedFont = std::find_if(sharedFonts_.begin(), sharedFonts_.end(),
                                         [&run](const SharedFont &font) { return font.face == run.face; });
    const SharedFont *shared = sharedFont == sharedFonts_.end() ? nullptr : &*sharedFont;
    std::vector<const QByteArray *> names;
    names.reserve(run.glyphs.size());
    for (const PlacedGlyph &glyph : run.glyphs) {
        // A glyph the shared font does not draw goes to the face's own subset, so one run can
        // switch between two resources.
        UsedFont &used = font(file, run.face, shared && shared->draws(glyph) ? shared : nullptr);
        if (!used.sharedFont) {
            std::u32string &characters = used.charactersOfGlyph[glyph.glyph];
            if (characters.empty())
                characters = glyph.characters;
        }
        names.push_back(&used.name);
    }
    return names;
}

void DocumentFonts::write(Serializer &file) const
{
    for (const UsedFont &font : fonts_) {
        // Shared fonts go in as made once; own subsets are taken from the recent ones when they
        // match, else built and compressed.
        if (font.sharedFont)
            writeFont(file, font.object, font.sharedFont->font, Identifying::No);
        else
            writeFont(file, font.object, recentSubsets_.recentOrNew(*font.face, font.charactersOfGlyph, compressor_),
                      Identifying::Yes);
    }
}

void DocumentFonts::writeResources(Dictionary &fontResources) const
{
    for (const UsedFont &font : fonts_)
        fontResources.pair(font.name, font.object);
}

} // namespace pdf
