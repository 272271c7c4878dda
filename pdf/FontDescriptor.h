#pragma once

#include <array>

struct hb_font_t;

namespace pdf {

// What a font descriptor says of a face: lengths in thousandths of the em,
// as PDF wants them, the angle in degrees.
struct FontDescriptor {
    int flags = 0;
    std::array<double, 4> boundingBox{}; // left, bottom, right, top
    double italicAngle = 0;
    double ascent = 0;
    double descent = 0;
    double capHeight = 0;
    double stemV = 0;
};

// The descriptor of the face of `font` (at the face's units per em), from its
// tables: readers use it to stand a face of their own in for it, and to
// place and size the text they select or find.
FontDescriptor describedFace(hb_font_t *font);

} // namespace pdf
