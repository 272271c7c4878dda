#pragma once

#include "report/FontChoice.h"

#include <QByteArray>
#include <QString>

namespace report {
struct PageLayout;
}

namespace pdf {

// Writes pages as PDF files in memory. Made once by the program and shared by
// its threads.
class Writer {
public:
    // `fonts`: the fonts the pages to write were laid out in.
    explicit Writer(report::FontChoice fonts);

    // The pages as a PDF file: drawn directly from the layout, their faces
    // embedded as subsets of the glyphs drawn, with the characters each glyph
    // stands for. The same layout and title give the same bytes but for the
    // creation date. Any failure throws; a document is never written without
    // its fonts.
    QByteArray write(const report::PageLayout &layout, const QString &title) const;

    const report::FontChoice &fonts() const { return fonts_; }

private:
    report::FontChoice fonts_;
};

} // namespace pdf
