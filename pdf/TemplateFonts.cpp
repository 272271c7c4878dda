#include "TemplateFonts.h"

#include "ShapedText.h"

#include "report/Template.h"

#include <map>
#include <mutex>

namespace pdf {

namespace {

// The texts every document of the template shows, with the fonts they are
// shown in; digits too, as all documents show amounts and dates.
std::vector<report::TextItem> fixedTexts(const report::ReportTemplate &reportTemplate)
{
    std::vector<report::TextItem> texts;
    const auto add = [&texts](const QString &text, const report::FontSpec &font) {
        report::TextItem item;
        item.text = text;
        item.font = font;
        texts.push_back(std::move(item));
    };
    add(QStringLiteral("0123456789"), reportTemplate.font);
    for (const report::Band &band : reportTemplate.bands) {
        for (const report::Element &element : band.elements) {
            if (const auto *label = std::get_if<report::Label>(&element))
                add(label->caption, label->font);
        }
    }
    return texts;
}

std::vector<TemplateFont> templateFontsOf(const report::ReportTemplate &reportTemplate, const report::FontChoice &fonts)
{
    // Each face's glyphs with the characters each is first drawn for.
    std::map<const FontFace *, std::map<quint32, std::u32string>> glyphsOfFace;
    std::vector<const FontFace *> faces; // in order of first use
    TextShaper shaper(fonts);
    for (const report::TextItem &text : fixedTexts(reportTemplate)) {
        for (const GlyphRun &run : shaper.shape(text)) {
            auto [entry, isNew] = glyphsOfFace.try_emplace(run.face);
            if (isNew)
                faces.push_back(run.face);
            for (const PlacedGlyph &glyph : run.glyphs) {
                if (!glyph.characters.empty())
                    entry->second.try_emplace(glyph.glyph, glyph.characters);
            }
        }
    }
    std::vector<TemplateFont> templateFonts;
    for (const FontFace *face : faces) {
        const std::map<quint32, std::u32string> &glyphs = glyphsOfFace[face];
        if (!glyphs.empty())
            templateFonts.push_back(
                {face, {glyphs.begin(), glyphs.end()}, embeddedFont(*face, glyphs, Compression::Small)});
    }
    return templateFonts;
}

} // namespace

bool TemplateFont::draws(const PlacedGlyph &glyph) const
{
    const auto found = charactersOfGlyph.find(glyph.glyph);
    return found != charactersOfGlyph.end() && found->second == glyph.characters;
}

const std::vector<TemplateFont> &templateFonts(const std::shared_ptr<const report::ReportTemplate> &reportTemplate,
                                              const report::FontChoice &fonts)
{
    static const std::vector<TemplateFont> none;
    if (!reportTemplate)
        return none;
    // Made under the lock: a second thread waits for the first one's fonts
    // rather than making its own.
    static std::mutex mutex;
    static std::map<std::shared_ptr<const report::ReportTemplate>, std::vector<TemplateFont>> fontsOfTemplate;
    std::lock_guard lock(mutex);
    auto found = fontsOfTemplate.find(reportTemplate);
    if (found == fontsOfTemplate.end())
        found = fontsOfTemplate.emplace(reportTemplate, templateFontsOf(*reportTemplate, fonts)).first;
    return found->second;
}

} // namespace pdf
