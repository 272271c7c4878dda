#pragma once

#include "report/PageLayout.h"
#include "report/Template.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What tests look for in a page layout, by the names of the elements and
// bands that drew it.

// Every item `elementName` drew, on any page, in drawing order.
std::vector<const report::PageItem *> itemsOf(const report::PageLayout &layout, const QString &elementName);
std::vector<const report::TextItem *> textItemsOf(const report::PageLayout &layout, const QString &elementName);
std::vector<QString> textsOf(const report::PageLayout &layout, const QString &elementName);

// A drawn cell or text of a page.
struct Placed {
    int page = 0; // from 0
    QRectF rect;
    QString text; // empty for cells
    const report::PageItem *item = nullptr;
};
// Every cell and text item drawn for `name`, in drawing order.
std::vector<Placed> placed(const report::PageLayout &layout, const QString &name);
// The text items of `name` that print something.
std::vector<Placed> printedTexts(const report::PageLayout &layout, const QString &name);
// What `name` prints on the first page, or the empty text.
QString printedText(const report::PageLayout &layout, const QString &name);
// Every text printed on the pages, in drawing order.
QStringList allTexts(const report::PageLayout &layout);

// One printed band: where it went and what it drew, in drawing order.
struct BandPrint {
    QString band;
    int page = 0;
    double top = 0;
    std::vector<report::PageItem> items;
};
// Splits the pages into the bands printed on them, in print order. A band
// begins with its own background fill.
std::vector<BandPrint> bandPrints(const report::PageLayout &layout, const report::ReportTemplate &laidOutFrom);
std::vector<BandPrint> printsOf(const std::vector<BandPrint> &prints, const QString &band);

// In the items of one page or band: the rectangle of the first cell or text
// that `element` drew.
std::optional<QRectF> drawnRect(const std::vector<report::PageItem> &items, const QString &element);
// What `element` printed, or the empty text when it printed none or was zero wide.
QString printedText(const std::vector<report::PageItem> &items, const QString &element);
const report::TextItem *textItem(const std::vector<report::PageItem> &items, const QString &element);
const report::ShapeItem *shapeItem(const std::vector<report::PageItem> &items, const QString &element);
// The colour with which a text element filled its rectangle.
std::optional<QColor> backgroundOf(const std::vector<report::PageItem> &items, const QString &element);
// Whether `element` covered any area at all: text, background or cell.
bool drawsAnything(const std::vector<report::PageItem> &items, const QString &element);
