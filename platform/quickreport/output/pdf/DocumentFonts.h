#pragma once

#include <QByteArray>

#include <map>
#include <vector>

namespace qr::pdf {

class FontFace;
class ObjectWriter;
struct GlyphRun;

// The faces a document draws with, each embedded once as a subset of the
// glyphs drawn, with the characters they were drawn for.
class DocumentFonts {
public:
    // The resource name the run's face is drawn with.
    QByteArray use(ObjectWriter &writer, const GlyphRun &run);
    // Writes every font used; after the last page.
    void write(ObjectWriter &writer) const;
    // The entries of the pages' /Font resource dictionary.
    QByteArray resourceEntries() const;

private:
    struct UsedFont {
        const FontFace *face;
        QByteArray name;
        int object;
        std::map<quint32, char32_t> characterOfGlyph; // 0: drawn for no single character
    };
    void writeFont(ObjectWriter &writer, const UsedFont &font) const;

    std::vector<UsedFont> fonts_;
};

} // namespace qr::pdf
