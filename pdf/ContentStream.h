#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>

#include <optional>
#include <vector>

namespace pdf {

struct GlyphRun;

// A page's drawing operators. Rectangles come in page coordinates (tenths of
// a millimetre from the top-left corner); text comes already placed in points.
class ContentStream {
public:
    explicit ContentStream(double pageHeightInPoints);

    void fill(const QRectF &rect, const QColor &color);
    // Filled, then outlined with the thinnest line the device can draw.
    void fillAndOutline(const QRectF &rect, const QColor &fill);
    // `fontNames`: the font resource of each glyph.
    void text(const GlyphRun &run, const std::vector<const QByteArray *> &fontNames, const QColor &color);

    const QByteArray &data() const { return out_; }

private:
    void appendRect(const QRectF &rect);
    void useFillColor(const QColor &color);
    void appendGlyphs(const GlyphRun &run, const std::vector<const QByteArray *> &fontNames);
    void appendFont(const QByteArray &name, double size);

    const double pageHeight_;
    QByteArray out_;
    std::optional<QRgb> fillColor_;
};

} // namespace pdf
