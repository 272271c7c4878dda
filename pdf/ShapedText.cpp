#include "ShapedText.h"

#include "FaceCache.h"

#include "report/ControlCharacters.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <deque>
#include <utility>

namespace pdf {

namespace {

constexpr double deviceDpi = 1200;
constexpr double pointsPerPixel = 72 / deviceDpi;
constexpr double pixelsPerTenthMillimetre = deviceDpi / 254;
constexpr int dotsPerMetre = 47244; // 1200 dpi

// A face of the line as Qt drew it.
struct LineFace {
    QRawFont font;
    const FontFace *face;
    double fontSize;
    std::optional<double> emboldeningWidth;

    LineFace(const QRawFont &rawFont, FaceCache &faces)
        : font(rawFont), face(&faces.of(rawFont)), fontSize(rawFont.pixelSize() * pointsPerPixel)
    {
        // Qt's own emboldening draws the glyphs again half a line thickness
        // aside, which widens the vertical strokes by that much; a stroke
        // widens every stroke in both directions, so half of it gives as much
        // ink.
        if (rawFont.weight() >= QFont::DemiBold && !face->isBold())
            emboldeningWidth = rawFont.lineThickness() / 4 * pointsPerPixel;
    }

    bool drawsLike(const LineFace &other) const
    {
        return face == other.face && fontSize == other.fontSize
            && emboldeningWidth == other.emboldeningWidth;
    }
};

// The faces Qt drew a line with; few, so found by comparing.
class LineFaces {
public:
    explicit LineFaces(FaceCache &cache) : cache_(cache) {}

    const LineFace &of(const QRawFont &font)
    {
        for (const LineFace &known : faces_) {
            if (known.font == font)
                return known;
        }
        return faces_.emplace_back(font, cache_);
    }

private:
    FaceCache &cache_;
    std::deque<LineFace> faces_; // a deque: glyphs point to its faces
};

struct ShapedGlyph {
    const LineFace *face;
    quint32 glyph;
    double x; // device pixels from the start of the text
    std::u32string characters;
};

// The line's glyphs, in reading order, each with the characters it is drawn
// for; the glyphs of blanks are left out.
//
// The documents' text runs left to right, one glyph per character as each
// face's character map has it: then the glyphs' order on the line gives the
// characters their glyphs. Any other text (a character no face has, a
// ligature, marks, right to left) is asked of Qt character by character,
// which costs several times the whole line.
class LineGlyphs {
public:
    LineGlyphs(const QTextLine &line, const QString &text, FaceCache &faces) : line_(line), text_(text), faces_(faces)
    {
    }

    std::vector<ShapedGlyph> inReadingOrder()
    {
        std::vector<ShapedGlyph> glyphs = byPosition();
        if (takeCharactersInLineOrder(glyphs))
            return glyphs;
        return byCharacter();
    }

private:
    std::vector<ShapedGlyph> byPosition()
    {
        std::vector<ShapedGlyph> glyphs;
        for (const QGlyphRun &run : line_.glyphRuns())
            append(glyphs, run);
        std::stable_sort(glyphs.begin(), glyphs.end(),
                         [](const ShapedGlyph &a, const ShapedGlyph &b) { return a.x < b.x; });
        return glyphs;
    }

    // Gives each glyph the character its face maps to it, in line order, and
    // leaves out the blanks' glyphs; false when the glyphs are not those.
    bool takeCharactersInLineOrder(std::vector<ShapedGlyph> &glyphs) const
    {
        auto kept = glyphs.begin();
        auto next = glyphs.begin();
        for (const uint character : text_.toUcs4()) {
            const bool mapped = next != glyphs.end() && next->glyph != 0
                && next->face->face->glyphOf(character) == next->glyph;
            if (mapped && !drawsNoGlyph(character)) {
                next->characters = std::u32string(1, character);
                if (kept != next)
                    *kept = std::move(*next);
                ++kept;
            } else if (!drawsNoGlyph(character)) {
                return false;
            }
            if (mapped)
                ++next;
        }
        if (next != glyphs.end())
            return false;
        glyphs.erase(kept, glyphs.end());
        return true;
    }

    std::vector<ShapedGlyph> byCharacter()
    {
        std::vector<ShapedGlyph> glyphs;
        for (qsizetype at = 0; at < text_.size();) {
            const bool pair = text_.at(at).isHighSurrogate() && at + 1 < text_.size() && text_.at(at + 1).isLowSurrogate();
            const int length = pair ? 2 : 1;
            // An unpaired surrogate stands for no character, as in toUcs4().
            const char32_t character = pair ? QChar::surrogateToUcs4(text_.at(at), text_.at(at + 1))
                : text_.at(at).isSurrogate() ? char32_t(QChar::ReplacementCharacter)
                                             : char32_t(text_.at(at).unicode());
            std::vector<ShapedGlyph> ofCharacter;
            for (const QGlyphRun &run : line_.glyphRuns(int(at), length))
                append(ofCharacter, run);
            if (!drawsNoGlyph(character))
                take(glyphs, std::move(ofCharacter), character);
            at += length;
        }
        return glyphs;
    }

    // A glyph already drawn for the characters before (a ligature) is drawn
    // for this one too; of the new glyphs, the first stands for it.
    static void take(std::vector<ShapedGlyph> &glyphs, std::vector<ShapedGlyph> ofCharacter, char32_t character)
    {
        for (ShapedGlyph &glyph : ofCharacter) {
            const auto drawn = std::find_if(glyphs.begin(), glyphs.end(), [&glyph](const ShapedGlyph &known) {
                return known.face == glyph.face && known.glyph == glyph.glyph && known.x == glyph.x;
            });
            if (drawn != glyphs.end()) {
                drawn->characters.push_back(character);
                return;
            }
        }
        bool first = true;
        for (ShapedGlyph &glyph : ofCharacter) {
            if (std::exchange(first, false))
                glyph.characters = std::u32string(1, character);
            glyphs.push_back(std::move(glyph));
        }
    }

    void append(std::vector<ShapedGlyph> &glyphs, const QGlyphRun &run)
    {
        const LineFace &face = faces_.of(run.rawFont());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype n = 0; n < indexes.size() && n < positions.size(); ++n)
            glyphs.push_back({&face, indexes[n], positions[n].x(), {}});
    }

    const QTextLine &line_;
    const QString &text_;
    LineFaces faces_;
};

} // namespace

bool drawsNoGlyph(char32_t character)
{
    // Unicode's default ignorable code points, which HarfBuzz shapes as
    // nothing.
    static constexpr std::pair<char32_t, char32_t> defaultIgnorable[] = {
        {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    return QChar::isSpace(character)
        || std::any_of(std::begin(defaultIgnorable), std::end(defaultIgnorable),
                       [character](const auto &range) { return character >= range.first && character <= range.second; });
}

TextShaper::TextShaper(report::FontChoice fonts, FaceCache &faces)
    : choice_(std::move(fonts)), faces_(faces), device_(1, 1, QImage::Format_ARGB32)
{
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
}

const TextShaper::ShapingFont &TextShaper::shapingFont(const report::FontSpec &spec)
{
    for (const ShapingFont &known : fonts_) {
        if (known.spec == spec)
            return known;
    }
    QFont font(choice_(spec), &device_);
    fonts_.push_back({spec, font, QFontMetricsF(font, &device_).ascent()});
    return fonts_.back();
}

std::vector<GlyphRun> TextShaper::shape(const report::TextItem &item)
{
    const ShapingFont &font = shapingFont(item.font);

    // Bounded, so that a long batch of ever new texts does not grow it.
    constexpr qsizetype maximumTexts = 4096;
    const ShapedTextKey key{item.font, item.text};
    auto shaped = shapedTexts_.constFind(key);
    if (shaped == shapedTexts_.cend()) {
        std::vector<GlyphRun> runs = shapeLine(item.text, font);
        if (shapedTexts_.size() >= maximumTexts)
            shapedTexts_.clear();
        shaped = shapedTexts_.insert(key, std::move(runs));
    }

    double left = item.rect.left();
    if (item.alignment == report::Alignment::Center)
        left += (item.rect.width() - item.textWidth) / 2;
    const double originX = left * pixelsPerTenthMillimetre * pointsPerPixel;
    const double baseline = (item.rect.top() * pixelsPerTenthMillimetre + font.ascent) * pointsPerPixel;
    std::vector<GlyphRun> runs = *shaped;
    for (GlyphRun &run : runs) {
        run.baseline = baseline;
        for (PlacedGlyph &glyph : run.glyphs)
            glyph.x += originX;
    }
    return runs;
}

std::vector<GlyphRun> TextShaper::shapeLine(const QString &text, const ShapingFont &font)
{
    const QString drawn = report::withControlsAsBlanks(text);
    QTextLayout layout(drawn, font.font, &device_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(int(drawn.size()));
    layout.endLayout();
    if (!line.isValid())
        return {};

    LineGlyphs glyphs(line, drawn, faces_); // owns the faces of its glyphs
    std::vector<GlyphRun> runs;
    const LineFace *runFace = nullptr;
    for (ShapedGlyph &glyph : glyphs.inReadingOrder()) {
        const LineFace &face = *glyph.face;
        if (!runFace || !runFace->drawsLike(face)) {
            runs.push_back({face.face, face.fontSize, 0, face.emboldeningWidth, {}});
            runFace = &face;
        }
        runs.back().glyphs.push_back({glyph.glyph, glyph.x * pointsPerPixel, std::move(glyph.characters)});
    }
    return runs;
}

} // namespace pdf
