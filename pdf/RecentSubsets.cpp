/*
 * Caches the latest four embedded subsets under a mutex, matched by the face's address and the
 * exact glyph-to-characters map.
 */
#include "RecentSubsets.h"

#include <algorithm>

namespace pdf {

namespace {

// Enough for a document's faces; more would hardly ever be asked for again.
constexpr std::size_t Kept = 4;

} // namespace

EmbeddedFont RecentSubsets::recentOrNew(const FontFace &face, const std::map<quint32, std::u32string> &charactersOfGlyph,
                                        Compressor &compressor)
{
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(recent_.begin(), recent_.end(), [&](const Subset &subset) {
            return subset.face == &face && subset.charactersOfGlyph == charactersOfGlyph;
        });
        if (found != recent_.end())
            return found->font;
    }
    // Built outside the lock, so other callers are not held up meanwhile; two threads asking at
    // once may both build it and store it twice.
    EmbeddedFont font = embeddedFont(face, charactersOfGlyph, compressor);
    std::lock_guard lock(mutex_);
    if (recent_.size() == Kept)
        recent_.pop_front();
    recent_.push_back({&face, charactersOfGlyph, font});
    return font;
}

} // namespace pdf
