#include "DocumentFonts.h"

#include "EmbeddedFont.h"
#include "ObjectWriter.h"
#include "RecentSubsets.h"
#include "ShapedText.h"
#include "TemplateFonts.h"

#include <algorithm>

namespace pdf {

DocumentFonts::DocumentFonts(const std::shared_ptr<const report::ReportTemplate> &reportTemplate,
                             const report::FontChoice &fonts)
    : templateFonts_(templateFonts(reportTemplate, fonts))
{
}

DocumentFonts::UsedFont &DocumentFonts::font(ObjectWriter &writer, const FontFace *face,
                                             const TemplateFont *templateFont)
{
    auto used = std::find_if(fonts_.begin(), fonts_.end(), [&](const UsedFont &font) {
        return font.face == face && font.templateFont == templateFont;
    });
    if (used != fonts_.end())
        return *used;
    fonts_.push_back(
        {face, templateFont, "F" + QByteArray::number(qsizetype(fonts_.size()) + 1), writer.reserve(), {}});
    return fonts_.back();
}

std::vector<const QByteArray *> DocumentFonts::use(ObjectWriter &writer, const GlyphRun &run)
{
    const auto templateFont = std::find_if(templateFonts_.begin(), templateFonts_.end(),
                                           [&run](const TemplateFont &font) { return font.face == run.face; });
    const TemplateFont *shared = templateFont == templateFonts_.end() ? nullptr : &*templateFont;
    std::vector<const QByteArray *> names;
    names.reserve(run.glyphs.size());
    for (const PlacedGlyph &glyph : run.glyphs) {
        UsedFont &used = font(writer, run.face, shared && shared->draws(glyph) ? shared : nullptr);
        if (!used.templateFont) {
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
        if (font.templateFont)
            writeFont(writer, font.object, font.templateFont->font, true);
        else
            writeFont(writer, font.object, recentOrNewSubset(*font.face, font.charactersOfGlyph), false);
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
