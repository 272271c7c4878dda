// The PDF output read back by four independent readers: Poppler (pdftotext),
// MuPDF (mutool), Ghostscript (its txtwrite device) and pdf.js (in Node, from
// pdfjs/, installed there with `npm ci` by scripts/test.sh). Each must find
// every character once: Poppler, MuPDF and pdf.js in the order the page draws
// them, Ghostscript, which orders the text by its place on the page, the same
// characters.

#include "PdfCorpus.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString PdfJsFolder = QStringLiteral(PDFJS_DIR);

// The characters of a reader's text without its blanks, line ends and page
// breaks, which the readers place each in their own way.
QString inked(const QString &text)
{
    QString characters;
    for (const QChar c : text) {
        if (!c.isSpace())
            characters.append(c);
    }
    return characters;
}

QString sorted(QString text)
{
    std::sort(text.begin(), text.end());
    return text;
}

class PdfReaders : public testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(PdfJsFolder + QStringLiteral("/node_modules/pdfjs-dist")))
            << "pdf.js is not installed: npm ci --prefix " << PdfJsFolder.toStdString();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeDocumentPdf(buildDocument(corpusDocument(GetParam())), pdf()));
    }

    QString pdf() const { return dir.filePath(QStringLiteral("document.pdf")); }
    QString out() const { return dir.filePath(QStringLiteral("text.txt")); }

    // What a reader writes to the file out().
    QString writtenBy(const QString &program, const QStringList &arguments) const
    {
        QFile::remove(out());
        ProgramRun reader{program, arguments};
        reader.run();
        EXPECT_EQ(reader.exitCode, 0) << program.toStdString() << ": " << reader.standardError.toStdString();
        QFile file(out());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
};

TEST_P(PdfReaders, ReadTheSameCharactersEachOnce)
{
    const QString poppler = inked(writtenBy(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf(), out()}));
    const QString mupdf = inked(
        writtenBy(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
                                             QStringLiteral("txt"), QStringLiteral("-o"), out(), pdf()}));
    const QString ghostscript = inked(writtenBy(
        QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"), QStringLiteral("-dSAFER"),
                               QStringLiteral("-sDEVICE=txtwrite"), QStringLiteral("-sOutputFile=") + out(), pdf()}));
    ProgramRun pdfJs{QStringLiteral("node"), {PdfJsFolder + QStringLiteral("/pdfjs-text.mjs"), pdf()}};
    pdfJs.run();
    ASSERT_EQ(pdfJs.exitCode, 0) << pdfJs.standardError.toStdString();
    const QString pdfJsText = inked(QString::fromUtf8(pdfJs.standardOutput));

    ASSERT_GT(poppler.size(), 300);
    EXPECT_EQ(mupdf, poppler);
    EXPECT_EQ(pdfJsText, poppler);
    EXPECT_EQ(sorted(ghostscript), sorted(poppler));
}

// The examples, and the documents of bold text and of characters only the
// fallback face has, which it draws emboldened.
INSTANTIATE_TEST_SUITE_P(Corpus, PdfReaders,
                         testing::Values(QStringLiteral("confirmation-example"), QStringLiteral("statement-example"),
                                         QStringLiteral("statement-rare-names"),
                                         QStringLiteral("confirmation-rare-names-bold")),
                         [](const auto &info) { return testNameOf(corpusDocument(info.param)); });

} // namespace
