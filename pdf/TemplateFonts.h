#pragma once

#include "EmbeddedFont.h"

#include "report/FontChoice.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace report {
struct ReportTemplate;
}

namespace pdf {

class FontFace;
struct PlacedGlyph;

// The glyphs of one face that every document of a template draws (those of
// its captions and of the digits), embedded once per process: each document
// of the template copies the same compressed font, and subsets and compresses
// only the glyphs its own data adds.
struct TemplateFont {
    const FontFace *face;
    std::unordered_map<quint32, std::u32string> charactersOfGlyph;
    EmbeddedFont font;

    // Whether `glyph` is in this font, standing for the same characters.
    bool draws(const PlacedGlyph &glyph) const;
};

// The template fonts of `reportTemplate`, one per face its fixed texts are
// drawn with; none for no template. Made on first use, then shared by every
// thread; the template is kept as long as its fonts.
const std::vector<TemplateFont> &templateFonts(const std::shared_ptr<const report::ReportTemplate> &reportTemplate,
                                              const report::FontChoice &fonts);

} // namespace pdf
