#include "TextMetrics.h"

#include "platform/Exception.h"

#include <QTextLayout>
#include <QTextOption>

#include <fontconfig/fontconfig.h>

#include <new>

namespace qr {

namespace {

// Latin letters in "AR PL SungtiL GB" are half-width like those of the Song
// face the documents were designed with; it covers GB 2312. Characters beyond
// it come from the Noto face, which Qt's font merging picks per character.
const QString reportFace = QStringLiteral("宋体");
const QStringList reportFaceStandIns = {QStringLiteral("AR PL SungtiL GB"),
                                        QStringLiteral("Noto Serif CJK SC")};

// Asked of fontconfig, which Qt's font database is read from: a face answers
// to each of its family names, the English one under a Chinese locale too, and
// the answer does not depend on which faces Qt has loaded so far.
bool isInstalled(const QString &family)
{
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *faces = nullptr;
    if (pattern && properties && FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData())))
        faces = FcFontList(nullptr, pattern, properties);
    const bool installed = faces && faces->nfont > 0;
    if (faces)
        FcFontSetDestroy(faces);
    if (properties)
        FcObjectSetDestroy(properties);
    if (pattern)
        FcPatternDestroy(pattern);
    if (!faces)
        throw std::bad_alloc();
    return installed;
}

constexpr int dotsPerMetreAt254Dpi = 10000;

// Widths are compared with a little slack: positions are stored rounded to a
// tenth of a tenth of a millimetre.
constexpr double widthTolerance = 0.01;

} // namespace

QFont printFont(const FontSpec &spec)
{
    QFont font;
    font.setFamilies(spec.family == reportFace ? reportFaceStandIns : QStringList{spec.family});
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    return font;
}

QStringList missingReportFaces()
{
    QStringList missing;
    for (const QString &face : reportFaceStandIns) {
        if (!isInstalled(face))
            missing.append(face);
    }
    return missing;
}

void requireReportFaces()
{
    if (const QStringList missing = missingReportFaces(); !missing.isEmpty())
        throw Exception(QStringLiteral("The report fonts are not installed: %1").arg(missing.join(QStringLiteral(", "))));
}

TextMetrics::TextMetrics() : device_(1, 1, QImage::Format_ARGB32)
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
    QFont font(printFont(spec), &device_);
    fonts_.push_back({spec, font, QFontMetricsF(font, &device_), {}});
    return fonts_.back();
}

double TextMetrics::widthIn(MeasuredFont &font, const QString &text)
{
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
    if (wholeWidth <= width + widthTolerance)
        return {{text, wholeWidth}};

    QTextLayout layout(text, m.font, &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    std::vector<Line> lines;
    layout.beginLayout();
    while (int(lines.size()) < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width + widthTolerance);
        QString lineText = text.mid(line.textStart(), line.textLength());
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

} // namespace qr
