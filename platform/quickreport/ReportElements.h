#pragma once

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

namespace qr {

// Positions and sizes are in tenths of a millimetre. Element positions are
// relative to the top-left corner of their band.

struct FontSpec {
    QString family = QStringLiteral("宋体");
    double pointSize = 9;
    bool bold = false;

    bool operator==(const FontSpec &) const = default;
};

enum class Alignment { Left, Center };

class Element {
public:
    virtual ~Element() = default;

    QString name;
    double top = 0;
    double left = 0;
    double width = 0;
    double height = 0;
};

// A rectangle cell: filled, outlined with the thinnest pen the device draws.
class Shape : public Element {
public:
    QColor fill = Qt::white;
};

class TextElement : public Element {
public:
    FontSpec font;
    QColor color = Qt::black;
    QColor background = Qt::white;
    Alignment alignment = Alignment::Left;
    // An auto-sized element prints one line as wide as its text, keeping its
    // left edge; the others print the first line that fits their width.
    bool autoSize = false;
};

class Label : public TextElement {
public:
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

// A fitted cell shows a value that may be too wide for it with three stacked
// data texts: the whole value on one line, or its first two lines.
enum class FittedLine { None, OneLine, UpperLine, LowerLine };

class DataText : public TextElement {
public:
    Binding binding;
    FittedLine fit = FittedLine::None;
};

enum class BandKind { Title, GroupHeader, SubDetail, GroupFooter };

class Band {
public:
    virtual ~Band() = default;

    QString name;
    BandKind kind = BandKind::Title;
    double height = 0;
    // Drawn in this order: cells come before the texts that sit in them.
    std::vector<std::unique_ptr<Element>> elements;
};

// Prints its header band once, one copy of itself per row of its table, then
// its footer band. An empty table still gives one row with empty data texts.
class SubDetailBand : public Band {
public:
    Band *headerBand = nullptr;
    Band *footerBand = nullptr;
    QString table; // the name of the table whose rows it prints
};

} // namespace qr
