#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class DataSet;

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
};

class DataText : public TextElement {
public:
    // Raised just before the element is drawn, with the text it is about to
    // print, and only when that text is not empty. The handler may replace the
    // text and change `width`; both apply to this drawing, and the width stays.
    using PrintHandler = std::function<void(DataText &sender, QString &value)>;

    DataSet *dataSet = nullptr;
    QString dataField;
    PrintHandler onPrint;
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

// Prints its header band once, one copy of itself per row of its data set,
// then its footer band. An empty (or missing) data set still gives one row
// with empty data texts.
class SubDetailBand : public Band {
public:
    Band *headerBand = nullptr;
    Band *footerBand = nullptr;
    DataSet *dataSet = nullptr;
};

} // namespace qr
