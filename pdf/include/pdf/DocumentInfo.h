#pragma once

#include "report/Elements.h"

#include <QString>

#include <vector>

namespace pdf {

// A text in the font it is shown in.
struct SharedText {
    QString text;
    report::FontSpec font;

    bool operator==(const SharedText &) const = default;
};

// What the writer needs of a document besides its pages.
struct DocumentInfo {
    QString title;
    // The texts every document of its kind shows (its captions and notices,
    // the digits): their glyphs are embedded once per writer, as fonts that
    // every document with the same shared texts copies, and each document
    // subsets only the glyphs its own data adds.
    std::vector<SharedText> sharedTexts = {};
};

} // namespace pdf
