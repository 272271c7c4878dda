#pragma once

#include "EmbeddedFont.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace pdf {

class FontFace;

// The few latest subsets of documents' own glyphs a writer has made. A
// document built again finds its subsets made: the single run's after its
// warm-up built it, and the preview's after the dialog's Print. Safe to use
// from any thread.
class RecentSubsets {
public:
    // A document's own subset of `face` (embeddedFont(), compressed by
    // `compressor`), the recent one when one had the same glyphs for the same
    // characters.
    EmbeddedFont recentOrNew(const FontFace &face, const std::map<quint32, std::u32string> &charactersOfGlyph,
                             Compressor &compressor);

private:
    struct Subset {
        const FontFace *face;
        std::map<quint32, std::u32string> charactersOfGlyph;
        EmbeddedFont font;
    };

    std::mutex mutex_;
    std::deque<Subset> recent_; // the latest last
};

} // namespace pdf
