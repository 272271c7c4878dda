// Records the golden images and texts of the PDF corpus (tests/pdf/golden)
// from the PDF output. Run it on purpose, after a change of what the
// documents look like, then look at the new images before committing them:
//
//   ninja -C build record_pdf_goldens && build/tests/pdf/record_pdf_goldens
//
// Each page is pdftoppm's PNG at the golden resolution; the text is
// pdftotext -layout of the whole document.

#include "PdfCorpus.h"
#include "PdfFiles.h"

#include "preview/QtPlatformChoice.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool record(const CorpusDocument &document, const QString &pdfPath)
{
    if (!writeDocumentPdf(buildDocument(document), pdfPath))
        return false;
    const int pages = pdfPageCount(pdfPath);
    for (int page = 1; page <= pages; ++page)
        if (!writeFile(goldenImagePath(document.name, page), renderedPdfPage(pdfPath, page, GoldenDpi)))
            return false;
    // Images of pages the document no longer has would be taken for its own.
    for (int page = pages + 1; QFile::exists(goldenImagePath(document.name, page)); ++page)
        QFile::remove(goldenImagePath(document.name, page));
    std::printf("%s: %d pages\n", qPrintable(document.name), pages);
    return pages > 0 && writeFile(goldenTextPath(document.name), pdfText(pdfPath, PdfTextOrder::Layout).toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    preview::chooseQtPlatformForDisplay();
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    for (const CorpusDocument &document : pdfCorpus()) {
        if (!dir.isValid() || !record(document, dir.filePath(document.name + QStringLiteral(".pdf")))) {
            std::fprintf(stderr, "cannot record %s\n", qPrintable(document.name));
            return 1;
        }
    }
    return 0;
}
