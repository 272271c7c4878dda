#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>

#include <optional>

namespace qr::pdf {

struct GlyphRun;

// A page's drawing operators. Rectangles come in page coordinates (tenths of
// a millimetre from the top-left corner); text comes already placed in points.
class ContentStream {
public:
    explicit ContentStream(double pageHeightInPoints);

    void fill(const QRectF &rect, const QColor &color);
    // Filled, then outlined with the thinnest line the device can draw.
    void fillAndOutline(const QRectF &rect, const QColor &fill);
    void text(const GlyphRun &run, const QByteArray &fontName, const QColor &color);

    const QByteArray &data() const { return out_; }

private:
    void appendRect(const QRectF &rect);
    void useFillColor(const QColor &color);
    void appendGlyphs(const GlyphRun &run, const QByteArray &fontName, double shift);

    const double pageHeight_;
    QByteArray out_;
    std::optional<QRgb> fillColor_;
};

} // namespace qr::pdf
