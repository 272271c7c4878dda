#include "MeasuringBox.h"

#include <array>
#include <utility>

namespace {

// Advance widths of the printable ASCII characters, from the blank (32) to the
// tilde (126), as the 8 pt "MS Sans Serif" raster font sets them at 96 dpi.
constexpr std::array<int, 95> AsciiWidthsPx = {
    3, 3, 5, 7, 6, 8, 6, 2, 3, 3, 4, 6, 3, 3, 3, 5, // blank ! " # $ % & ' ( ) * + , - . /
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6,                   // 0-9
    3, 3, 6, 6, 6, 6, 11,                           // : ; < = > ? @
    7, 7, 7, 8, 7, 6, 8, 8, 3, 5, 7, 6, 9,          // A-M
    8, 8, 7, 8, 8, 7, 7, 8, 7, 11, 7, 7, 7,         // N-Z
    3, 5, 3, 6, 6, 3,                               // [ \ ] ^ _ `
    6, 6, 6, 6, 6, 3, 6, 6, 2, 2, 6, 2, 8,          // a-m
    6, 6, 6, 6, 3, 5, 3, 6, 6, 8, 5, 5, 5,          // n-z
    4, 2, 4, 7,                                     // { | } ~
};

const QChar Blank = QLatin1Char(' ');

int charWidthPx(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 32 || code == 127)
        return 0;
    if (code < 127)
        return AsciiWidthsPx[code - 32];
    // The second half of a surrogate pair adds nothing, so a pair measures as
    // one wide character and is never cut apart where it fits.
    if (c.isLowSurrogate())
        return 0;
    return MeasuringBox::WideCharacterWidthPx;
}

// Length of the line that starts at `start`, as the box breaks it at
// `lineWidthPx`. The rest of the text is taken whole when it fits; otherwise
// the line ends after the last blank whose preceding text still fits (that
// blank is not counted), or else after the last character that fits. A line
// never stays empty.
qsizetype lineLength(const QString &text, qsizetype start, int lineWidthPx)
{
    qsizetype afterLastBlank = 0; // length up to and including the break blank
    qsizetype fitting = 0;        // length of the longest prefix that fits
    int widthPx = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == Blank && widthPx <= lineWidthPx)
            afterLastBlank = i - start + 1;
        widthPx += charWidthPx(c);
        if (widthPx > lineWidthPx)
            break;
        fitting = i - start + 1;
    }
    if (start + fitting == text.size())
        return fitting;
    if (afterLastBlank > 0)
        return afterLastBlank;
    if (fitting > 0)
        return fitting;
    // Not even one character fits: it takes the line alone, with the other
    // half of a surrogate pair.
    return start + 1 < text.size() && text.at(start + 1).isLowSurrogate() ? 2 : 1;
}

} // namespace

void MeasuringBox::setWidth(int widthPx)
{
    widthPx_ = widthPx;
    rewrap();
}

void MeasuringBox::clear()
{
    paragraphs_.clear();
    lines_.clear();
}

void MeasuringBox::addLine(const QString &text)
{
    paragraphs_.append(text);
    rewrap();
}

QString MeasuringBox::line(int index) const
{
    return index >= 0 && index < lines_.size() ? lines_.at(index) : QString();
}

int MeasuringBox::textWidthPx(const QString &text)
{
    int widthPx = 0;
    for (const QChar c : text)
        widthPx += charWidthPx(c);
    return widthPx;
}

void MeasuringBox::rewrap()
{
    const int lineWidthPx = widthPx_ - NonTextWidthPx;
    lines_.clear();
    for (const QString &paragraph : std::as_const(paragraphs_)) {
        if (paragraph.isEmpty()) {
            lines_.append(QString());
            continue;
        }
        for (qsizetype start = 0; start < paragraph.size();) {
            const qsizetype length = lineLength(paragraph, start, lineWidthPx);
            lines_.append(paragraph.mid(start, length));
            start += length;
        }
    }
}
