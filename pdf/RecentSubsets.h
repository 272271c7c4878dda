#pragma once

#include "EmbeddedFont.h"

#include <map>

namespace pdf {

class FontFace;

// A document's own subset of `face` (embeddedFont(), compressed fast), taken
// from the few latest ones made in the process when one had the same glyphs
// for the same characters. A document built again finds its subsets made: the
// single run's after its warm-up built it, and the preview's after the
// dialog's Print. Thread-safe.
EmbeddedFont recentOrNewSubset(const FontFace &face, const std::map<quint32, std::u32string> &charactersOfGlyph);

} // namespace pdf
