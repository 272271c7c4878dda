#include "ContentStream.h"

#include "FontFace.h"
#include "PdfSyntax.h"
#include "ShapedText.h"

#include <cmath>

namespace pdf {

namespace {

constexpr double pointsPerTenthMillimetre = 72 / 254.0;
// A shift smaller than this, in thousandths of the em, is not worth writing.
constexpr double smallestShift = 0.05;

void appendColor(QByteArray &out, const QColor &color)
{
    appendNumber(out, color.redF());
    out.append(' ');
    appendNumber(out, color.greenF());
    out.append(' ');
    appendNumber(out, color.blueF());
}

} // namespace

ContentStream::ContentStream(double pageHeightInPoints) : pageHeight_(pageHeightInPoints)
{
    // Outlines are hairlines in black throughout.
    out_.append("0 w 0 0 0 RG\n");
}

void ContentStream::fill(const QRectF &rect, const QColor &color)
{
    if (color.alpha() == 0)
        return;
    useFillColor(color);
    appendRect(rect);
    out_.append(" re f\n");
}

void ContentStream::fillAndOutline(const QRectF &rect, const QColor &fill)
{
    const bool filled = fill.alpha() != 0;
    if (filled)
        useFillColor(fill);
    appendRect(rect);
    out_.append(filled ? " re B\n" : " re S\n");
}

void ContentStream::text(const GlyphRun &run, const std::vector<const QByteArray *> &fontNames, const QColor &color)
{
    if (run.glyphs.empty() || color.alpha() == 0)
        return;
    useFillColor(color);
    if (!run.emboldeningWidth) {
        appendGlyphs(run, fontNames);
        return;
    }
    // Emboldened as the glyphs are drawn once, filled and stroked in the text's
    // colour (text rendering mode 2), so that readers extract the text once.
    // The stroke's colour and width last until Q, so outlines stay hairlines.
    out_.append("q ");
    appendColor(out_, color);
    out_.append(" RG ");
    appendNumber(out_, *run.emboldeningWidth);
    out_.append(" w 2 Tr\n");
    appendGlyphs(run, fontNames);
    out_.append("Q\n");
}

void ContentStream::appendFont(const QByteArray &name, double size)
{
    out_.append('/').append(name).append(' ');
    appendNumber(out_, size);
    out_.append(" Tf ");
}

void ContentStream::appendGlyphs(const GlyphRun &run, const std::vector<const QByteArray *> &fontNames)
{
    out_.append("BT ");
    const QByteArray *font = fontNames.front();
    appendFont(*font, run.fontSize);
    appendNumber(out_, run.glyphs.front().x);
    out_.append(' ');
    appendNumber(out_, pageHeight_ - run.baseline);
    out_.append(" Td [<");
    // Each glyph goes where Qt placed it: where the pen after the previous
    // glyph's advance is elsewhere, the difference is written before it.
    const double unitsPerPoint = 1000 / run.fontSize;
    double pen = run.glyphs.front().x;
    for (size_t n = 0; n < run.glyphs.size(); ++n) {
        const PlacedGlyph &glyph = run.glyphs[n];
        // A glyph of the other font of the face: the pen goes on from where
        // the text so far has left it.
        if (fontNames[n] != font) {
            font = fontNames[n];
            out_.append(">] TJ ");
            appendFont(*font, run.fontSize);
            out_.append("[<");
        }
        const double adjustment = std::round((pen - glyph.x) * unitsPerPoint * 100) / 100;
        if (std::abs(adjustment) >= smallestShift && std::isfinite(adjustment)) {
            out_.append('>');
            appendNumber(out_, adjustment);
            out_.append('<');
            pen -= adjustment / unitsPerPoint;
        }
        appendCode(out_, run.face->code(glyph.glyph));
        pen += run.face->advance(glyph.glyph) / unitsPerPoint;
    }
    out_.append(">] TJ ET\n");
}

void ContentStream::appendRect(const QRectF &rect)
{
    appendNumber(out_, rect.left() * pointsPerTenthMillimetre);
    out_.append(' ');
    appendNumber(out_, pageHeight_ - rect.bottom() * pointsPerTenthMillimetre);
    out_.append(' ');
    appendNumber(out_, rect.width() * pointsPerTenthMillimetre);
    out_.append(' ');
    appendNumber(out_, rect.height() * pointsPerTenthMillimetre);
}

void ContentStream::useFillColor(const QColor &color)
{
    if (fillColor_ == color.rgb())
        return;
    appendColor(out_, color);
    out_.append(" rg\n");
    fillColor_ = color.rgb();
}

} // namespace pdf
