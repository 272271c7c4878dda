#pragma once

#include <QString>
#include <QStringList>

// A hidden word-wrapping text box used only to measure how a text breaks into
// lines at a given width. It measures with a built-in table of character widths
// (the 8 pt "MS Sans Serif" raster font at 96 dpi) so that every machine breaks
// the same text the same way, whatever fonts are installed.
class MeasuringBox {
public:
    // Width in pixels of a character outside printable ASCII (Chinese, full-width
    // forms, the ideographic space, ...).
    static constexpr int WideCharacterWidthPx = 11;
    // Border (2 px each side) and the vertical scroll bar (17 px).
    static constexpr int NonTextWidthPx = 21;

    void setWidth(int widthPx);
    int width() const { return widthPx_; }

    void clear();
    // Adds one line of text; the box wraps it at its width.
    void addLine(const QString &text);

    // Lines the box shows, not counting the empty line after the final line break.
    int lineCount() const { return int(lines_.size()); }
    // Line `index`, counting from 0; the empty text beyond the last line.
    QString line(int index) const;

    // Width of a text in pixels, character by character.
    static int textWidthPx(const QString &text);

private:
    void rewrap();

    int widthPx_ = 113;
    QStringList paragraphs_;
    QStringList lines_;
};
