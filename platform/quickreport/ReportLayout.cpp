#include "ReportLayout.h"

#include "TextMetrics.h"
#include "platform/data/DataSet.h"

#include <algorithm>
#include <cmath>

namespace qr {

namespace {

// Stored positions are rounded to a tenth of a tenth of a millimetre, so sums of
// band heights may miss the page's bottom margin by a rounding error.
constexpr double fitTolerance = 0.01;

class LayoutBuilder {
public:
    explicit LayoutBuilder(const ReportTemplate &reportTemplate)
        : setup_(reportTemplate.page),
          bandWidth_(setup_.paperSize.width() - setup_.leftMargin - setup_.rightMargin),
          pageBottom_(setup_.paperSize.height() - setup_.bottomMargin)
    {
        result_.paperSize = setup_.paperSize;
        startPage();
    }

    // A row band of a data set that has no row prints with empty data texts.
    enum class Row { Current, None };

    void placeBand(Band &band, Row row = Row::Current)
    {
        const bool pageHasBands = cursorY_ > setup_.topMargin;
        if (pageHasBands && cursorY_ + band.height > pageBottom_ + fitTolerance)
            startPage();

        const QPointF origin(setup_.leftMargin, cursorY_);
        page().items.push_back(
            FillItem{QRectF(origin, QSizeF(bandWidth_, band.height)), Qt::white, band.name});
        for (const auto &element : band.elements)
            placeElement(*element, origin, row);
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

    void placeElement(Element &element, QPointF origin, Row row)
    {
        if (auto *dataText = dynamic_cast<DataText *>(&element)) {
            QString value = row == Row::Current ? currentValue(*dataText) : QString();
            if (!value.isEmpty() && dataText->onPrint)
                dataText->onPrint(*dataText, value);
            placeText(*dataText, value, origin);
        } else if (const auto *label = dynamic_cast<const Label *>(&element)) {
            placeText(*label, label->caption, origin);
        } else if (const auto *shape = dynamic_cast<const Shape *>(&element)) {
            if (shape->width > 0)
                page().items.push_back(ShapeItem{elementRect(*shape, origin), shape->fill, shape->name});
        }
    }

    static QString currentValue(const DataText &dataText)
    {
        if (!dataText.dataSet || dataText.dataSet->eof())
            return {};
        return dataText.dataSet->fieldText(dataText.dataField);
    }

    static QRectF elementRect(const Element &element, QPointF origin)
    {
        return QRectF(origin.x() + element.left, origin.y() + element.top, element.width,
                      element.height);
    }

    // An element made zero wide draws nothing, not even its background, so
    // that it leaves its neighbours alone; nor does an auto-sized one without
    // text, which is as wide as its text.
    void placeText(const TextElement &element, const QString &text, QPointF origin)
    {
        if (element.width <= 0 || (element.autoSize && text.isEmpty()))
            return;
        QRectF rect = elementRect(element, origin);
        const std::vector<TextMetrics::Line> lines = linesOf(element, text);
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
    std::vector<TextMetrics::Line> linesOf(const TextElement &element, const QString &text)
    {
        if (text.isEmpty())
            return {};
        if (element.autoSize)
            return {{text, metrics_.width(text, element.font)}};
        // The first line prints even when the element is lower than a line.
        const int linesThatFit = std::max(
            1, static_cast<int>(std::floor((element.height + fitTolerance)
                                           / metrics_.lineHeight(element.font))));
        return metrics_.breakLines(text, element.font, element.width, linesThatFit);
    }

    const PageSetup &setup_;
    const double bandWidth_;
    const double pageBottom_;
    TextMetrics metrics_;
    PageLayout result_;
    double cursorY_ = 0;
};

void placeSubDetail(LayoutBuilder &builder, SubDetailBand &band)
{
    if (band.headerBand)
        builder.placeBand(*band.headerBand);
    DataSet *dataSet = band.dataSet;
    if (dataSet)
        dataSet->first();
    if (!dataSet || dataSet->eof()) {
        builder.placeBand(band, LayoutBuilder::Row::None);
    } else {
        for (; !dataSet->eof(); dataSet->next())
            builder.placeBand(band);
    }
    if (band.footerBand)
        builder.placeBand(*band.footerBand);
}

} // namespace

PageLayout layOutReport(ReportTemplate &reportTemplate)
{
    LayoutBuilder builder(reportTemplate);
    for (const auto &band : reportTemplate.bands) {
        if (band->kind == BandKind::Title)
            builder.placeBand(*band);
    }
    for (const auto &band : reportTemplate.bands) {
        if (auto *subDetail = dynamic_cast<SubDetailBand *>(band.get()))
            placeSubDetail(builder, *subDetail);
    }
    return builder.take();
}

} // namespace qr
