#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// PDF files read back with poppler-utils. A tool that fails gives an empty
// text (and says why on standard error), which no check takes for a document.

enum class PdfTextOrder {
    Reading, // pdftotext's own guess at the reading order
    Layout,  // each printed line on one line
    Content, // in the order the text was drawn
};

// The text of every page, or of page `page` (from 1).
QString pdfText(const QString &pdfPath, PdfTextOrder order = PdfTextOrder::Reading, int page = 0);
int pdfPageCount(const QString &pdfPath);
// As pdfinfo gives it: "595.276 x 841.89 pts (A4)".
QString pdfPageSize(const QString &pdfPath);
// The program that wrote it, as its document information names it.
QString pdfProducer(const QString &pdfPath);

// Page `page` (from 1) rendered by pdftoppm at `dpi`, as the PNG file it writes.
QByteArray renderedPdfPage(const QString &pdfPath, int page, int dpi);

// A font as pdffonts lists it.
struct PdfFont {
    QString name;
    QString type;
    bool embedded = false;
    bool subset = false;
    bool unicodeMap = false; // a ToUnicode map
};
std::vector<PdfFont> pdfFonts(const QString &pdfPath);

// pdftotext spaces text as it sees fit: texts are compared without any white
// space, the ideographic space included.
QString withoutWhiteSpace(QString text);
