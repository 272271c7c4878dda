// The PDF output, rendered by Poppler, against the golden page images recorded
// from it: whatever writes the PDF, it may move glyph edges and nothing more.
// The tolerance that allows this is proven here on altered pages.

#include "PdfCorpus.h"
#include "PdfFiles.h"
#include "RasterComparison.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <variant>

namespace {

QImage goldenImage(const QString &documentName, int page)
{
    return QImage(goldenImagePath(documentName, page)).convertToFormat(QImage::Format_RGB32);
}

// The document's pages as the PDF output writes them, rendered as the goldens
// were; an empty list when something fails.
QList<QImage> renderedPages(const BuiltDocument &document, const QList<int> &pages = {})
{
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("document.pdf"));
    if (!dir.isValid() || !writeDocumentPdf(document, pdfPath))
        return {};
    QList<int> wanted = pages;
    if (wanted.isEmpty())
        for (int page = 1; page <= pdfPageCount(pdfPath); ++page)
            wanted << page;
    QList<QImage> images;
    for (int page : wanted)
        images << QImage::fromData(renderedPdfPage(pdfPath, page, GoldenDpi)).convertToFormat(QImage::Format_RGB32);
    return images;
}

class GoldenPages : public testing::TestWithParam<CorpusDocument> {};

TEST_P(GoldenPages, PdfDrawsTheGoldenPages)
{
    const QString &name = GetParam().name;
    const QList<QImage> pages = renderedPages(buildDocument(GetParam()));
    ASSERT_EQ(pages.size(), goldenPageCount(name)) << "pages written against golden images";
    for (int page = 1; page <= pages.size(); ++page) {
        SCOPED_TRACE(goldenImagePath(name, page).toStdString());
        const RasterDifference difference = compareRasters(goldenImage(name, page), pages[page - 1]);
        ASSERT_TRUE(difference.sameSize) << pages[page - 1].width() << "x" << pages[page - 1].height();
        EXPECT_TRUE(difference.within(GlyphEdgeTolerance)) << difference;
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, GoldenPages, testing::ValuesIn(pdfCorpus()),
                         [](const auto &info) { return testNameOf(info.param); });

// No averaging or tolerance at all: any change of a pixel counts.
constexpr RasterTolerance Exact{0, 0, 0};

TEST(GoldenPage, MatchesItselfExactly)
{
    const QImage golden = goldenImage(QStringLiteral("statement-example"), 1);
    ASSERT_FALSE(golden.isNull());
    EXPECT_EQ(compareRasters(golden, golden, Exact).mismatches, 0);
}

// The tolerance proven on the first page of the statement example, as the PDF
// output draws it and draws altered copies of it: it lets through what
// rasterising does to glyph edges, and nothing a reader of the page would see.
class ToleranceProof : public testing::Test {
protected:
    void SetUp() override
    {
        document_ = buildDocument(corpusDocument(QStringLiteral("statement-example")));
        unaltered_ = firstPage();
        ASSERT_FALSE(unaltered_.isNull());
    }

    QImage firstPage() const { return renderedPages(document_, {1}).value(0); }

    report::TextItem &firstPageText(const QString &text)
    {
        for (report::PageItem &item : document_.layout.pages.front().items)
            if (auto *textItem = std::get_if<report::TextItem>(&item); textItem && textItem->text == text)
                return *textItem;
        throw std::invalid_argument("no text " + text.toStdString());
    }

    BuiltDocument document_;
    QImage unaltered_;
};

class ToleranceAllows : public ToleranceProof, public testing::WithParamInterface<double> {};

// Every item of the page a fraction of a pixel aside: each glyph edge, cell
// border and fill edge falls otherwise on the pixels, as another writer's
// placement can make it fall.
TEST_P(ToleranceAllows, PageDrawnAFractionOfAPixelAside)
{
    const double shift = 254.0 / GoldenDpi * GetParam(); // tenths of a millimetre
    for (report::Page &page : document_.layout.pages)
        for (report::PageItem &item : page.items)
            std::visit([shift](auto &i) { i.rect.translate(shift, shift); }, item);
    const QImage page = firstPage();
    EXPECT_GT(compareRasters(unaltered_, page, Exact).mismatches, 100000) << "the shift shows";
    const RasterDifference difference = compareRasters(unaltered_, page);
    EXPECT_TRUE(difference.within(GlyphEdgeTolerance)) << difference;
}

INSTANTIATE_TEST_SUITE_P(Shifts, ToleranceAllows, testing::Values(1.0 / 3, 0.5),
                         [](const auto &info) { return info.param < 0.4 ? "ThirdOfAPixel" : "HalfAPixel"; });

struct Alteration {
    const char *name;
    const char *text; // the first-page text altered
    double dx = 0;    // tenths of a millimetre
    double dy = 0;
    const char *replacement = nullptr;
};

void PrintTo(const Alteration &alteration, std::ostream *out)
{
    *out << alteration.name;
}

class ToleranceRefuses : public ToleranceProof, public testing::WithParamInterface<Alteration> {};

TEST_P(ToleranceRefuses, OneTextAltered)
{
    const Alteration &alteration = GetParam();
    report::TextItem &text = firstPageText(QString::fromUtf8(alteration.text));
    text.rect.translate(alteration.dx, alteration.dy);
    if (alteration.replacement)
        text.text = QString::fromUtf8(alteration.replacement);
    const RasterDifference difference = compareRasters(unaltered_, firstPage());
    EXPECT_TRUE(difference.sameSize);
    EXPECT_FALSE(difference.within(GlyphEdgeTolerance)) << difference;
}

// Texts of 9 point, the smallest of the page, moved by 0.3 mm (1.8 pixels).
// Poppler puts glyphs on whole pixel rows, so a move down shows as one pixel
// or two depending on where the text stood; the tolerance takes one pixel (a
// hair's breadth can round otherwise) and refuses two, as for the date here.
// The other character is in the investor's name (11 point).
INSTANTIATE_TEST_SUITE_P(
    Texts, ToleranceRefuses,
    testing::Values(Alteration{"NumberMovedRight", "12500.00", 3, 0},
                    Alteration{"IdeographsMovedLeft", "汐岚直销", -3, 0},
                    Alteration{"DateMovedDown", "2024-01-15", 0, 3},
                    Alteration{"OtherCharacterInName", "林晓岚", 0, 0, "林晓风"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
