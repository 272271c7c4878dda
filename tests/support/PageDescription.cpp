/*
 * Writes a page layout as text: a paper line, then a "page" line for each page and one line for
 * each item with its element name, its rectangle and the properties of its kind, in drawing order.
 */
#include "PageDescription.h"

#include <QTextStream>

namespace {

// Fields are separated by single blanks, so a name or text that has blanks can be compared but not
// split back.
void describeRect(QTextStream &stream, const QString &name, const QRectF &rect)
{
    stream << name << ' ' << rect.left() << ' ' << rect.top() << ' ' << rect.width() << ' '
           << rect.height();
}

} // namespace

QString describe(const report::PageLayout &layout)
{
    QString out;
    QTextStream stream(&out);
    // Every digit a double has, so that no move of an item hides in rounding.
    stream.setRealNumberNotation(QTextStream::SmartNotation);
    stream.setRealNumberPrecision(17);
    stream << "paper " << layout.paperSize.width() << ' ' << layout.paperSize.height() << '\n';
    for (const report::Page &page : layout.pages) {
        stream << "page\n";
        for (const report::PageItem &item : page.items) {
            // Text items add font family, point size, bold flag, colour name, alignment as an
            // integer and text width; shapes add only their fill colour.
            if (const auto *text = std::get_if<report::TextItem>(&item)) {
                describeRect(stream, text->elementName, text->rect);
                stream << ' ' << text->text << ' ' << text->font.family << ' '
                       << text->font.pointSize << ' ' << text->font.bold << ' '
                       << text->color.name() << ' ' << int(text->alignment) << ' '
                       << text->textWidth;
            } else if (const auto *shape = std::get_if<report::ShapeItem>(&item)) {
                describeRect(stream, shape->elementName, shape->rect);
                stream << ' ' << shape->fill.name();
            } else {
                // Any item that is neither text nor shape is read as a fill; std::get throws if
                // the item holds another kind.
                const auto &fill = std::get<report::FillItem>(item);
                describeRect(stream, fill.elementName, fill.rect);
                stream << ' ' << fill.color.name();
            }
            stream << '\n';
        }
    }
    return out;
}
