/*
 * Turns a text item into glyph runs placed in PDF points. Qt lays each text out as one line on a
 * 1200 dpi image device. shapeLine sorts the glyphs left to right, drops whitespace and cuts runs
 * where face, size or emboldening change, all relative to the text's start. shape caches those
 * runs per thread by font and text, then moves a copy to the item's rectangle and alignment.
 */
#include "ShapedText.h"

#include "FontFace.h"

#include "platform/quickreport/TextMetrics.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace qr::pdf {

namespace {

constexpr double deviceDpi = 1200;
// These give 0.06 points per device pixel and about 4.724 pixels per tenth of a millimetre: a left
// edge of 100 (10 mm) becomes 100 × 4.724 × 0.06 ≈ 28.35 points.
constexpr double pointsPerPixel = 72 / deviceDpi;
constexpr double pixelsPerTenthMillimetre = deviceDpi / 254;
constexpr int dotsPerMetre = 47244; // 1200 dpi

struct ShapedGlyph {
    int font; // index into the line's fonts
    quint32 glyph;
    double x; // device pixels from the start of the text
};

// A face of the line with the characters of the text it draws: the documents'
// faces draw one glyph per character, so each glyph's character is found
// through the face's own character map.
struct LineFace {
    const FontFace *face;
    double fontSize;
    std::optional<double> emboldeningOffset;
    std::vector<std::pair<quint32, char32_t>> characters; // by glyph, first one wins

    LineFace(const QRawFont &font, const QList<uint> &text)
        : face(&FontFace::of(font)), fontSize(font.pixelSize() * pointsPerPixel)
    {
        if (font.weight() >= QFont::DemiBold && !face->isBold())
            emboldeningOffset = -font.lineThickness() / 2 * pointsPerPixel;
        for (const uint character : text)
            characters.emplace_back(face->glyphOf(character), character);
    }

    // A linear search over the line's characters; it returns 0 when no character of the text maps
    // to the glyph.
    char32_t characterOf(quint32 glyph) const
    {
        for (const auto &[known, character] : characters) {
            if (known == glyph)
                return character;
        }
        return 0;
    }

    bool drawsLike(const LineFace &other) const
    {
        return face == other.face && fontSize == other.fontSize
            && emboldeningOffset == other.emboldeningOffset;
    }
};

struct ShapedTextKey {
    FontSpec font;
    QString text;

    bool operator==(const ShapedTextKey &) const = default;
};

size_t qHash(const ShapedTextKey &key, size_t seed)
{
    return qHashMulti(seed, key.font.family, key.font.pointSize, key.font.bold, key.text);
}

} // namespace

TextShaper::TextShaper() : device_(1, 1, QImage::Format_ARGB32)
{
    // At this resolution Qt measures and places glyphs in 1200 dpi device pixels.
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
}

const TextShaper::ShapingFont &TextShaper::shapingFont(const FontSpec &spec)
{
    for (const ShapingFont &known : fonts_) {
        if (known.spec == spec)
            return known;
    }
    QFont font(printFont(spec), &device_);
    // The ascent is in device pixels; shape() adds it to the top edge to find the baseline.
    fonts_.push_back({spec, font, QFontMetricsF(font, &device_).ascent()});
    return fonts_.back();
}

std::vector<GlyphRun> TextShaper::shape(const TextItem &item)
{
    const ShapingFont &font = shapingFont(item.font);

    // Bounded, so that a long batch of ever new texts does not grow it.
    constexpr qsizetype maximumTexts = 4096;
    thread_local QHash<ShapedTextKey, std::vector<GlyphRun>> shapedTexts;
    const ShapedTextKey key{item.font, item.text};
    auto shaped = shapedTexts.constFind(key);
    if (shaped == shapedTexts.cend()) {
        std::vector<GlyphRun> runs = shapeLine(item.text, font);
        // When the cache is full, all of it is dropped at once rather than trimmed.
        if (shapedTexts.size() >= maximumTexts)
            shapedTexts.clear();
        shaped = shapedTexts.insert(key, std::move(runs));
    }

    double left = item.rect.left();
    // Centred text starts half the spare width in: a rect 500 wide holding text 300 wide starts
    // 100 further right.
    if (item.alignment == Alignment::Center)
        left += (item.rect.width() - item.textWidth) / 2;
    const double originX = left * pixelsPerTenthMillimetre * pointsPerPixel;
    const double baseline = (item.rect.top() * pixelsPerTenthMillimetre + font.ascent) * pointsPerPixel;
    // The cached runs are relative to the text's start, so each call shifts a copy and never the
    // cache.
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
    QTextLayout layout(text, font.font, &device_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // As many columns as characters keeps the whole text on one line, without wrapping.
    if (line.isValid())
        line.setNumColumns(int(text.size()));
    layout.endLayout();
    if (!line.isValid())
        return {};

    // Qt hands the glyphs out by font and script, not in reading order; the
    // documents' text runs left to right, so their position gives it back.
    const QList<QGlyphRun> qtRuns = line.glyphRuns();
    const QList<uint> characters = text.toUcs4();
    std::vector<LineFace> faces;
    faces.reserve(qtRuns.size());
    std::vector<ShapedGlyph> shaped;
    for (const QGlyphRun &run : qtRuns) {
        faces.emplace_back(run.rawFont(), characters);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype n = 0; n < glyphs.size() && n < positions.size(); ++n)
            shaped.push_back({int(faces.size()) - 1, glyphs[n], positions[n].x()});
    }
    // Stable, so glyphs at the same x keep Qt's order.
    std::stable_sort(shaped.begin(), shaped.end(),
                     [](const ShapedGlyph &a, const ShapedGlyph &b) { return a.x < b.x; });

    std::vector<GlyphRun> runs;
    const LineFace *runFace = nullptr;
    for (const ShapedGlyph &glyph : shaped) {
        const LineFace &face = faces[size_t(glyph.font)];
        const char32_t character = face.characterOf(glyph.glyph);
        // Whitespace draws nothing and, since positions are absolute, can be dropped without
        // moving the other glyphs. Glyphs whose character is unknown are kept.
        if (character != 0 && QChar::isSpace(character))
            continue;
        if (!runFace || !runFace->drawsLike(face)) {
            runs.push_back({face.face, face.fontSize, 0, face.emboldeningOffset, {}});
            runFace = &face;
        }
        runs.back().glyphs.push_back({glyph.glyph, glyph.x * pointsPerPixel, character});
    }
    return runs;
}

} // namespace qr::pdf
