// What the corpus's PDF files are, besides their pages' looks: the text a
// reader copies out of them, their fonts, their syntax, and the same bytes
// from every build.

#include "DocumentWriter.h"
#include "PdfCorpus.h"
#include "PdfFiles.h"
#include "ProgramRun.h"
#include "QStringPrinter.h"

#include "app/Production.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// pdftotext -layout spaces the words of a line and the lines of a page as it
// guesses from the glyphs' widths: each page is compared as its lines, blank
// runs joined and blank lines left out.
QList<QStringList> pageLines(const QString &layoutText)
{
    static const QRegularExpression blankRun(QStringLiteral("[ \\t]+"));
    QList<QStringList> pages;
    for (const QString &page : layoutText.split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n')))
            if (const QString joined = QString(line).replace(blankRun, QStringLiteral(" ")).trimmed(); !joined.isEmpty())
                lines << joined;
        pages << lines;
    }
    return pages;
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class CorpusPdf : public testing::TestWithParam<CorpusDocument> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(writeDocumentPdf(buildDocument(GetParam()), pdfPath_));
    }

    QTemporaryDir dir_;
    const QString pdfPath_ = dir_.filePath(QStringLiteral("document.pdf"));
};

TEST_P(CorpusPdf, TextIsTheGoldenText)
{
    const QString golden = readText(goldenTextPath(GetParam().name));
    ASSERT_FALSE(golden.isEmpty()) << goldenTextPath(GetParam().name).toStdString();
    EXPECT_EQ(pageLines(pdfText(pdfPath_, PdfTextOrder::Layout)), pageLines(golden));
}

// A subset's name begins with a tag of its own: "ABCDEF+Name".
QString faceOf(const PdfFont &font)
{
    return font.name.section(QLatin1Char('+'), -1);
}

// Every face embedded as a subset with a Unicode map. The document face draws
// every character it has; the fallback face only those it lacks (the rare
// characters of the names).
TEST_P(CorpusPdf, FontsAreTheReportFacesEmbeddedWithUnicodeMaps)
{
    const std::vector<PdfFont> fonts = pdfFonts(pdfPath_);
    ASSERT_FALSE(fonts.empty());
    QStringList faces;
    for (const PdfFont &font : fonts) {
        SCOPED_TRACE(font.name.toStdString());
        EXPECT_TRUE(font.embedded);
        EXPECT_TRUE(font.subset);
        EXPECT_TRUE(font.unicodeMap);
        faces << faceOf(font);
    }
    // A face may come as two fonts: the glyphs of the template's fixed texts,
    // and those the document's own data adds.
    faces.sort();
    faces.removeDuplicates();
    static const QRegularExpression rareCharacter(QStringLiteral("[喆堃燊龑]"));
    const bool rare = readText(goldenTextPath(GetParam().name)).contains(rareCharacter);
    const QStringList fallbackFaces = faces.filter(QRegularExpression(QStringLiteral("^NotoSerifCJKsc-")));
    EXPECT_TRUE(faces.contains(QStringLiteral("BousungEG-Light-GB"))) << faces.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(!fallbackFaces.isEmpty(), rare) << faces.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(faces.size(), 1 + fallbackFaces.size()) << faces.join(QLatin1Char(' ')).toStdString();
}

TEST_P(CorpusPdf, QpdfFindsNothingWrong)
{
    ProgramRun qpdf{QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath_}};
    qpdf.run();
    // Status 3 is a warning.
    EXPECT_EQ(qpdf.exitCode, 0) << qpdf.standardOutput.toStdString() << qpdf.standardError.toStdString();
    EXPECT_TRUE(qpdf.standardError.isEmpty()) << qpdf.standardError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusPdf, testing::ValuesIn(pdfCorpus()),
                         [](const auto &info) { return testNameOf(info.param); });

// The moment of writing is the one thing allowed to differ between two
// documents of the same pages.
QByteArray withoutCreationDate(QByteArray pdf)
{
    static const QRegularExpression creationDate(QStringLiteral("/CreationDate ?\\(D:[^)]*\\)"));
    return QString::fromLatin1(pdf).replace(creationDate, QStringLiteral("/CreationDate ()")).toLatin1();
}

// Documents built on two threads at once, as a batch's workers build them,
// are byte for byte the documents one thread builds.
TEST(PdfBytes, TwoThreadsWriteWhatOneThreadWrites)
{
    constexpr int BuildsPerThread = 4;
    const CorpusDocument *documents[] = {&corpusDocument(QStringLiteral("statement-example")),
                                         &corpusDocument(QStringLiteral("confirmation-rare-names-bold"))};
    QByteArray alone[2];
    for (int d = 0; d < 2; ++d) {
        const BuiltDocument built = buildDocument(*documents[d]);
        alone[d] = withoutCreationDate(writePages(documentSession(), built.layout, built.info, ToMemory{}).pdf);
    }
    ASSERT_NE(alone[0], alone[1]);

    QList<QByteArray> together[2];
    const auto buildRepeatedly = [&](int d) {
        pdf::WriterSession session(documentWriter());
        for (int i = 0; i < BuildsPerThread; ++i) {
            const BuiltDocument built = buildDocument(*documents[d]);
            together[d] << withoutCreationDate(writePages(session, built.layout, built.info, ToMemory{}).pdf);
        }
    };
    std::thread first(buildRepeatedly, 0);
    std::thread second(buildRepeatedly, 1);
    first.join();
    second.join();

    for (int d = 0; d < 2; ++d)
        for (const QByteArray &pdf : together[d])
            EXPECT_TRUE(pdf == alone[d]) << documents[d]->name.toStdString();
}

// The fonts' names (subset tag + face) of a PDF file's bytes.
QSet<QString> baseFontsOf(const QByteArray &pdf)
{
    static const QRegularExpression baseFont(QStringLiteral("/Type/Font/Subtype/Type0/BaseFont/([A-Z]{6}\\+[^/]+)/"));
    QSet<QString> names;
    for (const QRegularExpressionMatch &match : baseFont.globalMatch(QString::fromLatin1(pdf)))
        names.insert(match.captured(1));
    return names;
}

// Two statements of different investors embed the glyphs of the template's
// fixed texts as the same font, and each its own data's glyphs as one of its own.
TEST(PdfBytes, DocumentsOfATemplateShareTheFontOfItsFixedTexts)
{
    QSet<QString> fonts[2];
    const QString names[] = {QStringLiteral("statement-example"), QStringLiteral("statement-rare-names")};
    for (int d = 0; d < 2; ++d) {
        const BuiltDocument built = buildDocument(corpusDocument(names[d]));
        fonts[d] = baseFontsOf(writePages(documentSession(), built.layout, built.info, ToMemory{}).pdf);
    }
    const QSet<QString> shared = QSet<QString>(fonts[0]).intersect(fonts[1]);
    ASSERT_EQ(shared.size(), 1) << QStringList(shared.values()).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(shared.begin()->endsWith(QLatin1String("+BousungEG-Light-GB")));
    for (const QSet<QString> &documentFonts : fonts)
        EXPECT_GE(documentFonts.size(), 2);
}

} // namespace
