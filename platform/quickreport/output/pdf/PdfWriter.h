#pragma once

#include <QByteArray>
#include <QString>

namespace qr {
struct PageLayout;
}

namespace qr::pdf {

// The pages as a PDF file in memory: drawn directly from the layout, the
// report's faces embedded as subsets of the glyphs drawn, with the characters
// each glyph stands for. The same layout and title give the same bytes but for
// the creation date. Any failure throws; a document is never written without
// its fonts.
QByteArray buildDocument(const PageLayout &layout, const QString &title);

} // namespace qr::pdf
