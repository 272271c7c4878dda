#pragma once

#include <QImage>
#include <QRect>

// Compares two renderings of the same page that may differ only along glyph
// edges: where a rasteriser puts a glyph a fraction of a pixel elsewhere or
// shades an edge pixel differently. A pixel matches when the other image has a
// pixel of nearly its colour at most `reach` pixels away, in either direction:
// a stroke that is missing, added or moved farther leaves pixels with no
// partner.
struct RasterTolerance {
    int reach = 1;             // pixels, horizontally and vertically
    int channelTolerance = 64; // per colour channel, of 255
    qint64 allowedMismatches = 0;
};

// At 150 dpi: antialiasing and sub-pixel placement pass; a text 0.3 mm off or
// one other glyph does not (tests/pdf proves both).
inline constexpr RasterTolerance GlyphEdgeTolerance{1, 64, 24};

struct RasterDifference {
    bool sameSize = false;
    qint64 mismatches = 0; // pixels of either image without a partner
    QRect bounds;          // around them

    bool within(const RasterTolerance &tolerance) const
    {
        return sameSize && mismatches <= tolerance.allowedMismatches;
    }
};

RasterDifference compareRasters(const QImage &expected, const QImage &actual,
                                const RasterTolerance &tolerance = GlyphEdgeTolerance);
