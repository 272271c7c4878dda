#pragma once

#include "report/FontChoice.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <map>
#include <string>
#include <memory>
#include <vector>

namespace report {
struct ReportTemplate;
}

namespace pdf {

class FontFace;
class ObjectWriter;
struct GlyphRun;
struct TemplateFont;

// The fonts a document draws with. A glyph of its template's fixed texts is
// drawn with that template's font, embedded as it was made once; the others
// with one subset per face of the glyphs drawn, with the characters they were
// drawn for.
class DocumentFonts {
public:
    // `reportTemplate`: the template the document was laid out from, whose
    // fonts it uses; none for a layout made without one.
    DocumentFonts(const std::shared_ptr<const report::ReportTemplate> &reportTemplate, const report::FontChoice &fonts);

    // The resource name of the font each glyph of `run` is drawn with.
    std::vector<const QByteArray *> use(ObjectWriter &writer, const GlyphRun &run);
    // Writes every font used; after the last page.
    void write(ObjectWriter &writer) const;
    // The entries of the pages' /Font resource dictionary.
    QByteArray resourceEntries() const;

private:
    struct UsedFont {
        const FontFace *face;
        const TemplateFont *templateFont; // null: the document's own subset
        QByteArray name;
        int object;
        std::map<quint32, std::u32string> charactersOfGlyph; // the first drawn for each
    };
    UsedFont &font(ObjectWriter &writer, const FontFace *face, const TemplateFont *templateFont);

    const std::vector<TemplateFont> &templateFonts_;
    std::deque<UsedFont> fonts_; // a deque, as use() hands out the names
};

} // namespace pdf
