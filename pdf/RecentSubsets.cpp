#include "RecentSubsets.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace pdf {

namespace {

// Enough for a document's faces; more would hardly ever be asked for again.
constexpr std::size_t Kept = 4;

struct Subset {
    const FontFace *face;
    std::map<quint32, std::u32string> charactersOfGlyph;
    EmbeddedFont font;
};

std::mutex mutex;
std::deque<Subset> recent; // the latest last; guarded by mutex

} // namespace

EmbeddedFont recentOrNewSubset(const FontFace &face, const std::map<quint32, std::u32string> &charactersOfGlyph)
{
    {
        std::lock_guard lock(mutex);
        const auto found = std::find_if(recent.begin(), recent.end(), [&](const Subset &subset) {
            return subset.face == &face && subset.charactersOfGlyph == charactersOfGlyph;
        });
        if (found != recent.end())
            return found->font;
    }
    EmbeddedFont font = embeddedFont(face, charactersOfGlyph, Compression::Fast);
    std::lock_guard lock(mutex);
    if (recent.size() == Kept)
        recent.pop_front();
    recent.push_back({&face, charactersOfGlyph, font});
    return font;
}

} // namespace pdf
