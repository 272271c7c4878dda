/*
 * Measures report text at a fixed 254 dpi on a 1×1 image, so results do not depend on any screen
 * or printer. Each FontSpec gets one cached entry holding its QFont, its metrics and the widths of
 * strings already measured. width() and lineHeight() read that entry. breakLines() returns the
 * whole text as one line when it fits, and otherwise wraps it with a QTextLayout on the same
 * device.
 */
#include "report/TextMetrics.h"

#include <QTextLayout>
#include <QTextOption>

#include <utility>

namespace report {

namespace {

// 10000 dots per metre × 0.0254 metres per inch = 254 dpi, so one dot is one tenth of a
// millimetre.
constexpr int dotsPerMetreAt254Dpi = 10000;

// Widths are compared with a little slack: positions are stored rounded to a
// tenth of a tenth of a millimetre.
constexpr double widthTolerance = 0.01;

} // namespace

TextMetrics::TextMetrics(FontChoice choice) : choice_(std::move(choice)), device_(1, 1, QImage::Format_ARGB32)
{
    device_.setDotsPerMeterX(dotsPerMetreAt254Dpi);
    device_.setDotsPerMeterY(dotsPerMetreAt254Dpi);
}

TextMetrics::MeasuredFont &TextMetrics::measured(const FontSpec &spec)
{
    for (MeasuredFont &known : fonts_) {
        if (known.spec == spec)
            return known;
    }
    // The QFont is bound to the image, so its metrics use the image's resolution. The returned
    // reference stays valid only until another font is added, because push_back may move the
    // vector's elements.
    QFont font(choice_(spec), &device_);
    fonts_.push_back({spec, font, QFontMetricsF(font, &device_), {}});
    return fonts_.back();
}

double TextMetrics::widthIn(MeasuredFont &font, const QString &text)
{
    // Each distinct string is measured once per font; repeats are served from the hash.
    auto known = font.widths.constFind(text);
    if (known == font.widths.cend())
        known = font.widths.insert(text, font.metrics.horizontalAdvance(text));
    return *known;
}

double TextMetrics::width(const QString &text, const FontSpec &font)
{
    return widthIn(measured(font), text);
}

double TextMetrics::lineHeight(const FontSpec &font)
{
    return measured(font).metrics.height();
}

std::vector<TextMetrics::Line> TextMetrics::breakLines(const QString &text, const FontSpec &font,
                                                      double width, int maxLines)
{
    MeasuredFont &m = measured(font);
    const double wholeWidth = widthIn(m, text);
    // Slack example: at a width of 300, a text measuring 300.005 still counts as one line.
    if (wholeWidth <= width + widthTolerance)
        return {{text, wholeWidth}};

    QTextLayout layout(text, m.font, &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    std::vector<Line> lines;
    layout.beginLayout();
    // A maxLines of zero or less gives an empty result, but only for text too wide for one line.
    while (int(lines.size()) < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width + widthTolerance);
        QString lineText = text.mid(line.textStart(), line.textLength());
        // Trailing blanks are chopped only from lines that end before the text does; the last line
        // keeps its own.
        if (line.textStart() + line.textLength() < text.size()) {
            while (!lineText.isEmpty() && lineText.back().isSpace())
                lineText.chop(1);
        }
        // The natural width leaves out the blanks at the break.
        lines.push_back({lineText, line.naturalTextWidth()});
    }
    layout.endLayout();
    return lines;
}

} // namespace report
