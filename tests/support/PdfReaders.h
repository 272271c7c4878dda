#pragma once

#include <QString>

// A PDF file opened in independent readers (Poppler, MuPDF, Ghostscript,
// pdf.js, qpdf), with a password or none.

// What a file shows once open: a text on its pages, and its title as the
// readers that show the document information give it (none: not looked at).
struct PdfShows {
    QString text;
    QString title;
};

// Each reader that takes a password as long opens `path` with `password`
// (empty: none) and shows what it should.
void expectEveryReaderOpens(const QString &path, const QString &password, const PdfShows &shows);
// No reader shows anything of `path` with `password`.
void expectNoReaderOpens(const QString &path, const QString &password, const PdfShows &shows);
