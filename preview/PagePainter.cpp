#include "preview/PagePainter.h"

#include "report/ControlCharacters.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <optional>

namespace preview {

namespace {

constexpr double tenthsOfMillimetrePerInch = 254;

// Draws page items in device coordinates. Fonts are given in points, which the
// device scales by its own resolution; only positions need converting.
//
// The painter's pen, brush and font change only when the next item needs
// other ones: on a PDF every change is written out again, and a report has
// hundreds of items on a page.
class ItemPainter {
public:
    ItemPainter(QPainter &painter, const report::FontChoice &fonts)
        : painter_(painter), fonts_(fonts),
          scaleX_(painter.device()->logicalDpiX() / tenthsOfMillimetrePerInch),
          scaleY_(painter.device()->logicalDpiY() / tenthsOfMillimetrePerInch),
          pen_(painter.pen())
    {
    }

    void operator()(const report::FillItem &item)
    {
        usePen(QPen(Qt::NoPen));
        useBrush(item.color);
        painter_.drawRect(onDevice(item.rect));
    }

    // Filled and outlined in one go; the outline is cosmetic, one device pixel.
    void operator()(const report::ShapeItem &item)
    {
        usePen(hairline(Qt::black));
        useBrush(item.fill);
        painter_.drawRect(onDevice(item.rect));
    }

    // The text is one line already and its width is known, so it is placed
    // here: handing Qt a box would lay it out once more.
    void operator()(const report::TextItem &item)
    {
        useFont(item.font);
        usePen(hairline(item.color));
        double left = item.rect.left();
        if (item.alignment == report::Alignment::Center)
            left += (item.rect.width() - item.textWidth) / 2;
        painter_.drawText(QPointF(left * scaleX_, item.rect.top() * scaleY_ + ascent_),
                          report::withControlsAsBlanks(item.text));
    }

private:
    void useFont(const report::FontSpec &spec)
    {
        if (spec == font_)
            return;
        painter_.setFont(fonts_(spec));
        ascent_ = QFontMetricsF(painter_.font(), painter_.device()).ascent();
        font_ = spec;
    }

    // Text takes only the pen's colour, so it shares the outlines' pen.
    static QPen hairline(const QColor &color)
    {
        QPen pen(color);
        pen.setWidth(0); // cosmetic: one device pixel
        return pen;
    }

    void usePen(const QPen &pen)
    {
        if (pen == pen_)
            return;
        painter_.setPen(pen);
        pen_ = pen;
    }

    void useBrush(const QColor &color)
    {
        if (color == brushColor_)
            return;
        painter_.setBrush(color);
        brushColor_ = color;
    }

    QRectF onDevice(const QRectF &rect) const
    {
        return QRectF(rect.x() * scaleX_, rect.y() * scaleY_, rect.width() * scaleX_,
                      rect.height() * scaleY_);
    }

    QPainter &painter_;
    const report::FontChoice &fonts_;
    const double scaleX_;
    const double scaleY_;
    std::optional<report::FontSpec> font_;
    double ascent_ = 0;
    QPen pen_;
    std::optional<QColor> brushColor_;
};

} // namespace

void paintPage(QPainter &painter, const report::Page &page, const report::FontChoice &fonts)
{
    painter.save();
    ItemPainter itemPainter(painter, fonts);
    for (const report::PageItem &item : page.items)
        std::visit(itemPainter, item);
    painter.restore();
}

} // namespace preview
