#pragma once

#include "report/FontChoice.h"
#include "report/PageLayout.h"

#include <QFont>
#include <QHash>
#include <QImage>

#include <optional>
#include <string>
#include <vector>

namespace pdf {

class FaceCache;
class FontFace;

// Positions in points from the sheet's top-left corner.
struct PlacedGlyph {
    quint32 glyph;
    double x;
    // What it is drawn for, in reading order: one character for most glyphs,
    // several for a ligature, none for the further glyphs of a character drawn
    // with more than one.
    std::u32string characters;
};

// Whether `character` leaves a gap but no glyph: blanks, and the characters
// that only steer the text's layout (zero-width spaces and joiners, direction
// marks, variation selectors). Control characters are drawn as blanks.
bool drawsNoGlyph(char32_t character);

// Glyphs of one face at one size on one baseline, in reading order: together,
// the runs of a text have its characters that draw a glyph, in order.
struct GlyphRun {
    const FontFace *face;
    double fontSize;
    double baseline;
    // A bold face Qt emboldens itself: the glyphs' outlines are stroked as
    // well as filled, with a line this wide (in points).
    std::optional<double> emboldeningWidth;
    std::vector<PlacedGlyph> glyphs;
};

// Shapes text items with Qt as its PDF engine did: the font `fonts` gives at
// the printer resolution of 1200 dots per inch, the baseline at the font's ascent
// below the item's top edge. Blanks leave their gap but no glyph; control
// characters are blanks.
//
// Documents of a kind share most of their texts (captions, notices), so a
// shaper keeps the texts it has shaped; not the fonts, which Qt keeps. One
// thread's: a batch's workers each have their own.
class TextShaper {
public:
    // `faces`: where the faces Qt draws with are found, which outlives the shaper.
    TextShaper(report::FontChoice fonts, FaceCache &faces);
    std::vector<GlyphRun> shape(const report::TextItem &item);

private:
    struct ShapedTextKey {
        report::FontSpec font;
        QString text;

        bool operator==(const ShapedTextKey &) const = default;
        friend size_t qHash(const ShapedTextKey &key, size_t seed)
        {
            return qHashMulti(seed, key.font.family, key.font.pointSize, key.font.bold, key.text);
        }
    };
    struct ShapingFont {
        report::FontSpec spec;
        QFont font;
        double ascent; // device pixels
    };
    const ShapingFont &shapingFont(const report::FontSpec &spec);
    // The runs of `text` with its start at x 0 and its baseline at 0.
    std::vector<GlyphRun> shapeLine(const QString &text, const ShapingFont &font);

    report::FontChoice choice_;
    FaceCache &faces_;
    QImage device_;
    std::vector<ShapingFont> fonts_;
    QHash<ShapedTextKey, std::vector<GlyphRun>> shapedTexts_;
};

} // namespace pdf
