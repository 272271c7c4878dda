#pragma once

#include "report/Elements.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <variant>
#include <vector>

namespace report {

// The result of a report build: what goes on each page, in page coordinates
// (tenths of a millimetre from the top-left corner of the sheet), in drawing
// order. Tests read it directly; painting it is a separate step.

// A plain filled area: a band's own background or a text element's background.
struct FillItem {
    QRectF rect;
    QColor color;
    QString elementName; // the band or element that produced it
};

// A cell: filled, then outlined in black with a pen one device pixel wide.
struct ShapeItem {
    QRectF rect;
    QColor fill;
    QString elementName;
};

// One line of text drawn from the top edge of `rect`, left-aligned or centred.
struct TextItem {
    QRectF rect;
    QString text;
    FontSpec font;
    QColor color;
    Alignment alignment = Alignment::Left;
    QString elementName;
    double textWidth = 0; // as measured for the layout; centring goes by it
};

using PageItem = std::variant<FillItem, ShapeItem, TextItem>;

struct Page {
    std::vector<PageItem> items;
};

struct PageLayout {
    QSizeF paperSize; // tenths of a millimetre
    std::vector<Page> pages;
};

} // namespace report
