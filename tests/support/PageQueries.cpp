/*
 * Finds the items that elements and bands drew in a laid-out report. The layout-wide queries walk
 * every page in drawing order and return pointers into the layout, so the layout must outlive
 * their results. bandPrints instead copies items into BandPrint records, cutting each page's flat
 * item list at every fill named after a band of the template. The queries over an item list then
 * look inside one such band print, or inside one page.
 */
#include "PageQueries.h"

#include <variant>

std::vector<const report::PageItem *> itemsOf(const report::PageLayout &layout, const QString &elementName)
{
    std::vector<const report::PageItem *> found;
    for (const report::Page &page : layout.pages) {
        for (const report::PageItem &item : page.items) {
            // Reads the element name of whichever kind the item holds, so fills, shapes and texts
            // all count.
            if (std::visit([](const auto &i) { return i.elementName; }, item) == elementName)
                found.push_back(&item);
        }
    }
    return found;
}

std::vector<const report::TextItem *> textItemsOf(const report::PageLayout &layout, const QString &elementName)
{
    std::vector<const report::TextItem *> texts;
    for (const report::PageItem *item : itemsOf(layout, elementName)) {
        if (const auto *text = std::get_if<report::TextItem>(item))
            texts.push_back(text);
    }
    return texts;
}

std::vector<QString> textsOf(const report::PageLayout &layout, const QString &elementName)
{
    std::vector<QString> texts;
    for (const report::TextItem *text : textItemsOf(layout, elementName))
        texts.push_back(text->text);
    return texts;
}

// Shapes get an empty text so that printedTexts can drop them; fills are never included.
std::vector<Placed> placed(const report::PageLayout &layout, const QString &name)
{
    std::vector<Placed> found;
    for (int page = 0; page < int(layout.pages.size()); ++page) {
        for (const report::PageItem &item : layout.pages[page].items) {
            // Both tests run on each item, but an item holds one kind, so it is added at most
            // once.
            if (const auto *shape = std::get_if<report::ShapeItem>(&item); shape && shape->elementName == name)
                found.push_back({page, shape->rect, QString(), &item});
            if (const auto *text = std::get_if<report::TextItem>(&item); text && text->elementName == name)
                found.push_back({page, text->rect, text->text, &item});
        }
    }
    return found;
}

std::vector<Placed> printedTexts(const report::PageLayout &layout, const QString &name)
{
    std::vector<Placed> texts;
    for (const Placed &p : placed(layout, name)) {
        // Drops shape cells and text items whose text is empty.
        if (!p.text.isEmpty())
            texts.push_back(p);
    }
    return texts;
}

// Takes the first printed text on page 0 only: an element that prints "A" only on page 1 gives the
// empty text.
QString printedText(const report::PageLayout &layout, const QString &name)
{
    for (const Placed &p : printedTexts(layout, name)) {
        if (p.page == 0)
            return p.text;
    }
    return QString();
}

namespace {

// Returns a reference into the variant, valid only as long as the item is.
const QString &nameOf(const report::PageItem &item)
{
    return std::visit([](const auto &i) -> const QString & { return i.elementName; }, item);
}

const QRectF &rectOf(const report::PageItem &item)
{
    return std::visit([](const auto &i) -> const QRectF & { return i.rect; }, item);
}

} // namespace

std::vector<BandPrint> bandPrints(const report::PageLayout &layout, const report::ReportTemplate &laidOutFrom)
{
    QStringList bandNames;
    for (const report::Band &band : laidOutFrom.bands)
        bandNames << band.name;

    std::vector<BandPrint> prints;
    for (int page = 0; page < int(layout.pages.size()); ++page) {
        for (const report::PageItem &item : layout.pages[page].items) {
            // A fill named after a band opens a new print whose top is the fill's top; each later
            // item, other fills included, joins it until the next band fill, and items before the
            // first one are dropped. Example: fill "Header", text "date", fill "Detail", text
            // "amount" give Header with ["date"] and Detail with ["amount"]. The band's own fill
            // is not kept in its items.
            if (std::holds_alternative<report::FillItem>(item) && bandNames.contains(nameOf(item)))
                prints.push_back({nameOf(item), page, rectOf(item).top(), {}});
            else if (!prints.empty())
                prints.back().items.push_back(item);
        }
    }
    return prints;
}

// Keeps print order and copies each matching print.
std::vector<BandPrint> printsOf(const std::vector<BandPrint> &prints, const QString &band)
{
    std::vector<BandPrint> found;
    for (const BandPrint &print : prints)
        if (print.band == band)
            found.push_back(print);
    return found;
}

std::optional<QRectF> drawnRect(const std::vector<report::PageItem> &items, const QString &element)
{
    for (const report::PageItem &item : items)
        if (!std::holds_alternative<report::FillItem>(item) && nameOf(item) == element)
            return rectOf(item);
    return std::nullopt;
}

const report::TextItem *textItem(const std::vector<report::PageItem> &items, const QString &element)
{
    for (const report::PageItem &item : items)
        if (const auto *text = std::get_if<report::TextItem>(&item); text && text->elementName == element)
            return text;
    return nullptr;
}

const report::ShapeItem *shapeItem(const std::vector<report::PageItem> &items, const QString &element)
{
    for (const report::PageItem &item : items)
        if (const auto *shape = std::get_if<report::ShapeItem>(&item); shape && shape->elementName == element)
            return shape;
    return nullptr;
}

std::optional<QColor> backgroundOf(const std::vector<report::PageItem> &items, const QString &element)
{
    for (const report::PageItem &item : items)
        if (const auto *fill = std::get_if<report::FillItem>(&item); fill && fill->elementName == element)
            return fill->color;
    return std::nullopt;
}

QString printedText(const std::vector<report::PageItem> &items, const QString &element)
{
    const report::TextItem *text = textItem(items, element);
    // Only the element's first text item is looked at, and a width of zero or less counts as
    // printing nothing.
    return text && text->rect.width() > 0 ? text->text : QString();
}

bool drawsAnything(const std::vector<report::PageItem> &items, const QString &element)
{
    for (const report::PageItem &item : items)
        if (nameOf(item) == element && rectOf(item).width() > 0 && rectOf(item).height() > 0)
            return true;
    return false;
}

QStringList allTexts(const report::PageLayout &layout)
{
    QStringList texts;
    for (const report::Page &page : layout.pages)
        for (const report::PageItem &item : page.items)
            if (const auto *text = std::get_if<report::TextItem>(&item); text && !text->text.isEmpty())
                texts << text->text;
    return texts;
}
