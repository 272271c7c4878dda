#include "PageQueries.h"

#include <variant>

std::vector<const qr::PageItem *> itemsOf(const qr::PageLayout &layout, const QString &elementName)
{
    std::vector<const qr::PageItem *> found;
    for (const qr::Page &page : layout.pages) {
        for (const qr::PageItem &item : page.items) {
            if (std::visit([](const auto &i) { return i.elementName; }, item) == elementName)
                found.push_back(&item);
        }
    }
    return found;
}

std::vector<const qr::TextItem *> textItemsOf(const qr::PageLayout &layout, const QString &elementName)
{
    std::vector<const qr::TextItem *> texts;
    for (const qr::PageItem *item : itemsOf(layout, elementName)) {
        if (const auto *text = std::get_if<qr::TextItem>(item))
            texts.push_back(text);
    }
    return texts;
}

std::vector<QString> textsOf(const qr::PageLayout &layout, const QString &elementName)
{
    std::vector<QString> texts;
    for (const qr::TextItem *text : textItemsOf(layout, elementName))
        texts.push_back(text->text);
    return texts;
}

std::vector<Placed> placed(const qr::PageLayout &layout, const QString &name)
{
    std::vector<Placed> found;
    for (int page = 0; page < int(layout.pages.size()); ++page) {
        for (const qr::PageItem &item : layout.pages[page].items) {
            if (const auto *shape = std::get_if<qr::ShapeItem>(&item); shape && shape->elementName == name)
                found.push_back({page, shape->rect, QString(), &item});
            if (const auto *text = std::get_if<qr::TextItem>(&item); text && text->elementName == name)
                found.push_back({page, text->rect, text->text, &item});
        }
    }
    return found;
}

std::vector<Placed> printedTexts(const qr::PageLayout &layout, const QString &name)
{
    std::vector<Placed> texts;
    for (const Placed &p : placed(layout, name)) {
        if (!p.text.isEmpty())
            texts.push_back(p);
    }
    return texts;
}

QString printedText(const qr::PageLayout &layout, const QString &name)
{
    for (const Placed &p : printedTexts(layout, name)) {
        if (p.page == 0)
            return p.text;
    }
    return QString();
}

namespace {

const QString &nameOf(const qr::PageItem &item)
{
    return std::visit([](const auto &i) -> const QString & { return i.elementName; }, item);
}

const QRectF &rectOf(const qr::PageItem &item)
{
    return std::visit([](const auto &i) -> const QRectF & { return i.rect; }, item);
}

} // namespace

std::vector<BandPrint> bandPrints(const qr::PageLayout &layout, const qr::ReportTemplate &laidOutFrom)
{
    QStringList bandNames;
    for (const qr::Band &band : laidOutFrom.bands)
        bandNames << band.name;

    std::vector<BandPrint> prints;
    for (int page = 0; page < int(layout.pages.size()); ++page) {
        for (const qr::PageItem &item : layout.pages[page].items) {
            if (std::holds_alternative<qr::FillItem>(item) && bandNames.contains(nameOf(item)))
                prints.push_back({nameOf(item), page, rectOf(item).top(), {}});
            else if (!prints.empty())
                prints.back().items.push_back(item);
        }
    }
    return prints;
}

std::vector<BandPrint> printsOf(const std::vector<BandPrint> &prints, const QString &band)
{
    std::vector<BandPrint> found;
    for (const BandPrint &print : prints)
        if (print.band == band)
            found.push_back(print);
    return found;
}

std::optional<QRectF> drawnRect(const std::vector<qr::PageItem> &items, const QString &element)
{
    for (const qr::PageItem &item : items)
        if (!std::holds_alternative<qr::FillItem>(item) && nameOf(item) == element)
            return rectOf(item);
    return std::nullopt;
}

const qr::TextItem *textItem(const std::vector<qr::PageItem> &items, const QString &element)
{
    for (const qr::PageItem &item : items)
        if (const auto *text = std::get_if<qr::TextItem>(&item); text && text->elementName == element)
            return text;
    return nullptr;
}

const qr::ShapeItem *shapeItem(const std::vector<qr::PageItem> &items, const QString &element)
{
    for (const qr::PageItem &item : items)
        if (const auto *shape = std::get_if<qr::ShapeItem>(&item); shape && shape->elementName == element)
            return shape;
    return nullptr;
}

std::optional<QColor> backgroundOf(const std::vector<qr::PageItem> &items, const QString &element)
{
    for (const qr::PageItem &item : items)
        if (const auto *fill = std::get_if<qr::FillItem>(&item); fill && fill->elementName == element)
            return fill->color;
    return std::nullopt;
}

QString printedText(const std::vector<qr::PageItem> &items, const QString &element)
{
    const qr::TextItem *text = textItem(items, element);
    return text && text->rect.width() > 0 ? text->text : QString();
}

bool drawsAnything(const std::vector<qr::PageItem> &items, const QString &element)
{
    for (const qr::PageItem &item : items)
        if (nameOf(item) == element && rectOf(item).width() > 0 && rectOf(item).height() > 0)
            return true;
    return false;
}

QStringList allTexts(const qr::PageLayout &layout)
{
    QStringList texts;
    for (const qr::Page &page : layout.pages)
        for (const qr::PageItem &item : page.items)
            if (const auto *text = std::get_if<qr::TextItem>(&item); text && !text->text.isEmpty())
                texts << text->text;
    return texts;
}
