#pragma once

#include <QColor>
#include <QString>

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

namespace report {

// Templates are plain values: loaded once, then only read, by any number of
// layouts on any thread. Positions and sizes are in tenths of a millimetre;
// element positions are relative to the top-left corner of their band.

// A font as a template names it; what draws it is for whoever lays the
// template out or paints it to decide (FontChoice.h).
struct FontSpec {
    QString family;
    double pointSize = 9;
    bool bold = false;

    bool operator==(const FontSpec &) const = default;
};

enum class Alignment { Left, Center };

// What every element has: its name, unique in its template, and its box.
struct ElementBox {
    QString name;
    double top = 0;
    double left = 0;
    double width = 0;
    double height = 0;
};

// A rectangle cell: filled, outlined with the thinnest pen the device draws.
struct Shape : ElementBox {
    QColor fill = Qt::white;
};

struct TextElement : ElementBox {
    FontSpec font;
    QColor color = Qt::black;
    QColor background = Qt::white;
    Alignment alignment = Alignment::Left;
    // An auto-sized element prints one line as wide as its text, keeping its
    // left edge; the others print the lines that fit their width and height.
    bool autoSize = false;
};

struct Label : TextElement {
    QString caption;
    // The caption is a pattern that the layout's data fills in (%1, %2, ...).
    bool filledIn = false;
};

// Where a data text's value comes from, as its template declares it.
struct Binding {
    enum class Source {
        Field,  // a field of the document's header, by number
        Column, // a column of the table of its sub-detail band, by number
        Value,  // a value that the document works out, by name
    };
    Source source = Source::Field;
    int number = 0;
    QString valueName;
};

struct DataText : TextElement {
    Binding binding;
    // What the document makes of the value besides showing it, by a name the
    // document knows; the engine hands it on and reads nothing into it.
    QString role;
};

using Element = std::variant<Shape, Label, DataText>;

// The name and box of any element.
inline const ElementBox &boxOf(const Element &element)
{
    return std::visit([](const ElementBox &box) -> const ElementBox & { return box; }, element);
}

enum class BandKind { Title, GroupHeader, SubDetail, GroupFooter };

struct Band {
    QString name;
    BandKind kind = BandKind::Title;
    double height = 0;
    // Drawn in this order: cells come before the texts that sit in them.
    std::vector<Element> elements;

    // A sub-detail band prints its header band once, one copy of itself per
    // row of its table, then its footer band; an empty table still gives one
    // row with empty data texts. The links are indices into the template's
    // bands.
    QString table;
    std::optional<std::size_t> headerBand;
    std::optional<std::size_t> footerBand;
};

} // namespace report
