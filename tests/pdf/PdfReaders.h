#pragma once

#include <QString>

// A small test document opened in independent readers (Poppler, MuPDF,
// Ghostscript, pdf.js, qpdf), with a password or none. What each shows of it
// once open: the text "Hello, reader" on its page, or its title "A sealed
// letter".

// Each reader that takes a password as long opens `path` with `password`
// (empty: none) and shows what it should.
void expectEveryReaderOpens(const QString &path, const QString &password = QString());
// No reader shows anything of `path` with `password`.
void expectNoReaderOpens(const QString &path, const QString &password);
