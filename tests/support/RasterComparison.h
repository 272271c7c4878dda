#pragma once

#include <QImage>
#include <QRect>

#include <ostream>

// Compares two renderings of the same page that may differ only along glyph
// edges, as two PDF writers' pages do: a glyph placed a fraction of a pixel
// elsewhere shades its edge pixels otherwise, and thin strokes spread over one
// pixel or two; Poppler puts each glyph's origin on a whole pixel row, so a
// hair's breadth can also move a text by a whole pixel.
//
// So each image is first averaged over 3x3 pixels, which keeps a stroke's
// ink however it falls on the pixels. A pixel of one averaged image matches
// when the other has a pixel of nearly its colour at most `reach` pixels away;
// both ways round, so that a stroke missing, added or moved farther leaves
// pixels without a partner.
struct RasterTolerance {
    int reach = 1;             // pixels, horizontally and vertically
    int channelTolerance = 48; // per colour channel of the averages, of 255
    qint64 allowedMismatches = 12;
};

// At 150 dpi a page drawn half a pixel aside passes, and a text moved by
// 0.3 mm or one other character does not (tests/pdf proves both).
inline constexpr RasterTolerance GlyphEdgeTolerance{};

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

// For failure messages: how many pixels differ, and where.
std::ostream &operator<<(std::ostream &out, const RasterDifference &difference);
