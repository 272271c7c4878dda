#include "DocumentFonts.h"

#include "EmbeddedFont.h"
#include "ObjectWriter.h"
#include "RecentSubsets.h"
#include "ShapedText.h"
#include "SharedFonts.h"

#include <algorithm>

namespace pdf {

DocumentFonts::DocumentFonts(const std::vector<SharedFont> &sharedFonts, RecentSubsets &recentSubsets,
                             Compressor &compressor)
    : sharedFonts_(sharedFonts), recentSubsets_(recentSubsets), compressor_(compressor)
{
}

DocumentFonts::UsedFont &DocumentFonts::font(ObjectWriter &writer, const FontFace *face, const SharedFont *sharedFont)
{
    auto used = std::find_if(fonts_.begin(), fonts_.end(), [&](const UsedFont &font) {
        return font.face == face && font.sharedFont == sharedFont;
    });
    if (used != fonts_.end())
        return *used;
    fonts_.push_back({face, sharedFont, "F" + QByteArray::number(qsizetype(fonts_.size()) + 1), writer.reserve(), {}});
    return fonts_.back();
}

std::vector<const QByteArray *> DocumentFonts::use(ObjectWriter &writer, const GlyphRun &run)
{
    const auto sharedFont = std::find_if(sharedFonts_.begin(), sharedFonts_.end(),
                                         [&run](const SharedFont &font) { return font.face == run.face; });
    const SharedFont *shared = sharedFont == sharedFonts_.end() ? nullptr : &*sharedFont;
    std::vector<const QByteArray *> names;
    names.reserve(run.glyphs.size());
    for (const PlacedGlyph &glyph : run.glyphs) {
        UsedFont &used = font(writer, run.face, shared && shared->draws(glyph) ? shared : nullptr);
        if (!used.sharedFont) {
            std::u32string &characters = used.charactersOfGlyph[glyph.glyph];
            if (characters.empty())
                characters = glyph.characters;
        }
        names.push_back(&used.name);
    }
    return names;
}

void DocumentFonts::write(ObjectWriter &writer) const
{
    for (const UsedFont &font : fonts_) {
        if (font.sharedFont)
            writeFont(writer, font.object, font.sharedFont->font, true);
        else
            writeFont(writer, font.object, recentSubsets_.recentOrNew(*font.face, font.charactersOfGlyph, compressor_),
                      false);
    }
}

QByteArray DocumentFonts::resourceEntries() const
{
    QByteArray out;
    for (const UsedFont &font : fonts_)
        out.append('/').append(font.name).append(' ').append(reference(font.object));
    return out;
}

} // namespace pdf
