#pragma once

#include "report/FontChoice.h"
#include "report/Elements.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace report {

// Measures text as the report prints it in the fonts `choice` gives, in
// tenths of a millimetre. It measures against a fixed resolution of 254 dots
// per inch (one dot per tenth of a millimetre), so a layout does not depend on
// the screen or printer at hand.
class TextMetrics {
public:
    struct Line {
        QString text;
        double width;
    };

    explicit TextMetrics(FontChoice choice);

    double width(const QString &text, const FontSpec &font);
    double lineHeight(const FontSpec &font);
    // Breaks `text` at word breaks (between ideographs too; inside a word only
    // when the word alone is too wide) into lines no wider than `width`, and
    // returns at most the first `maxLines` of them. The blanks a line was
    // broken at are not part of it.
    std::vector<Line> breakLines(const QString &text, const FontSpec &font, double width,
                                 int maxLines);

private:
    struct MeasuredFont {
        FontSpec spec;
        QFont font;
        QFontMetricsF metrics;
        // Table columns repeat their values from row to row.
        QHash<QString, double> widths;
    };

    MeasuredFont &measured(const FontSpec &spec);
    static double widthIn(MeasuredFont &font, const QString &text);

    FontChoice choice_;
    QImage device_;
    std::vector<MeasuredFont> fonts_; // the few fonts of one report
};

} // namespace report
