#include "report/Layout.h"

#include "report/ControlCharacters.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace report {

namespace {

// Stored positions are rounded to a tenth of a tenth of a millimetre, so sums of
// band heights may miss the page's bottom margin by a rounding error.
constexpr double fitTolerance = 0.01;

class LayoutBuilder {
public:
    LayoutBuilder(const ReportTemplate &reportTemplate, const LayoutSource &source, TextMetrics &metrics)
        : source_(source), metrics_(metrics), setup_(reportTemplate.page),
          bandWidth_(setup_.paperSize.width() - setup_.leftMargin - setup_.rightMargin),
          pageBottom_(setup_.paperSize.height() - setup_.bottomMargin)
    {
        result_.paperSize = setup_.paperSize;
        startPage();
    }

    // Bands outside sub-detail rows, and the row band of a table without
    // rows, which prints with empty data texts.
    static constexpr int NoRow = -1;

    void placeBand(const Band &band, int row = NoRow, bool emptyRow = false)
    {
        const Band *rows = row == NoRow ? nullptr : &band;
        const bool pageHasBands = cursorY_ > setup_.topMargin;
        if (pageHasBands && cursorY_ + band.height > pageBottom_ + fitTolerance)
            startPage();

        const QPointF origin(setup_.leftMargin, cursorY_);
        page().items.push_back(
            FillItem{QRectF(origin, QSizeF(bandWidth_, band.height)), Qt::white, band.name});
        for (const Element &element : band.elements)
            std::visit([&](const auto &kind) { place(kind, origin, rows, row, emptyRow); }, element);
        cursorY_ += band.height;
    }

    PageLayout take() { return std::move(result_); }

private:
    Page &page() { return result_.pages.back(); }

    void startPage()
    {
        // Pages of one report tend to hold alike numbers of items; growing a
        // page's list step by step costs more than the items themselves.
        const std::size_t expectedItems = result_.pages.empty() ? 0 : page().items.size();
        result_.pages.emplace_back().items.reserve(expectedItems);
        cursorY_ = setup_.topMargin;
    }

    void place(const DataText &dataText, QPointF origin, const Band *rows, int row, bool emptyRow)
    {
        const PrintedText printed = emptyRow ? PrintedText() : source_.text(dataText, rows, row);
        placeText(dataText, printed.text, origin, printedWidth(dataText, printed));
    }

    void place(const Label &label, QPointF origin, const Band *, int, bool)
    {
        placeText(label, label.filledIn ? source_.filledIn(label) : label.caption, origin, label.width);
    }

    void place(const Shape &shape, QPointF origin, const Band *, int, bool)
    {
        if (shape.width > 0)
            page().items.push_back(ShapeItem{elementRect(shape, origin, shape.width), shape.fill, shape.name});
    }

    // The width a data text prints at: its own for this row, or else the one
    // it printed at last in this layout.
    double printedWidth(const DataText &element, const PrintedText &printed)
    {
        const auto last = lastWidths_.try_emplace(&element, element.width).first;
        if (printed.width)
            last->second = *printed.width;
        return last->second;
    }

    static QRectF elementRect(const ElementBox &element, QPointF origin, double width)
    {
        return QRectF(origin.x() + element.left, origin.y() + element.top, width, element.height);
    }

    // An element made zero wide draws nothing, not even its background, so
    // that it leaves its neighbours alone; nor does an auto-sized one without
    // text, which is as wide as its text.
    void placeText(const TextElement &element, const QString &value, QPointF origin, double width)
    {
        if (width <= 0 || (element.autoSize && value.isEmpty()))
            return;
        QRectF rect = elementRect(element, origin, width);
        const std::vector<TextMetrics::Line> lines = linesOf(element, withControlsAsBlanks(value), width);
        if (element.autoSize)
            rect.setWidth(lines.front().width);

        page().items.push_back(FillItem{rect, element.background, element.name});
        const double lineHeight = metrics_.lineHeight(element.font);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double lineTop = i * lineHeight;
            page().items.push_back(TextItem{rect.adjusted(0, lineTop, 0, 0), lines[i].text,
                                            element.font, element.color, element.alignment,
                                            element.name, lines[i].width});
        }
    }

    // An auto-sized element prints one line however long; the others the
    // lines that fit their width and height.
    std::vector<TextMetrics::Line> linesOf(const TextElement &element, const QString &text,
                                           double width)
    {
        if (text.isEmpty())
            return {};
        if (element.autoSize)
            return {{text, metrics_.width(text, element.font)}};
        // The first line prints even when the element is lower than a line.
        const int linesThatFit = std::max(
            1, static_cast<int>(std::floor((element.height + fitTolerance)
                                           / metrics_.lineHeight(element.font))));
        return metrics_.breakLines(text, element.font, width, linesThatFit);
    }

    const LayoutSource &source_;
    TextMetrics &metrics_;
    const PageSetup &setup_;
    const double bandWidth_;
    const double pageBottom_;
    PageLayout result_;
    double cursorY_ = 0;
    std::unordered_map<const DataText *, double> lastWidths_;
};

void placeSubDetail(LayoutBuilder &builder, const ReportTemplate &reportTemplate, const Band &band,
                    const LayoutSource &source)
{
    if (band.headerBand)
        builder.placeBand(reportTemplate.bands[*band.headerBand]);
    const int rows = source.rowCount(band);
    if (rows == 0)
        builder.placeBand(band, LayoutBuilder::NoRow, true);
    for (int row = 0; row < rows; ++row)
        builder.placeBand(band, row);
    if (band.footerBand)
        builder.placeBand(reportTemplate.bands[*band.footerBand]);
}

} // namespace

PageLayout layOutReport(const ReportTemplate &reportTemplate, const LayoutSource &source, TextMetrics &measure)
{
    LayoutBuilder builder(reportTemplate, source, measure);
    for (const Band &band : reportTemplate.bands) {
        if (band.kind == BandKind::Title)
            builder.placeBand(band);
    }
    for (const Band &band : reportTemplate.bands) {
        if (band.kind == BandKind::SubDetail)
            placeSubDetail(builder, reportTemplate, band, source);
    }
    return builder.take();
}

} // namespace report
