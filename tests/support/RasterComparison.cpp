/*
 * Compares two images while allowing for differences along glyph edges. compareRasters rejects a
 * null expected image or differing sizes, then blurs both images with averaged. It counts, in each
 * direction, the pixels that have no pixel of nearly their colour within the reach square of the
 * other image. The count and a rectangle around those pixels build up in one RasterDifference.
 */
#include "RasterComparison.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Each pixel the mean of the 3x3 pixels around it (the edge repeated).
QImage averaged(const QImage &image)
{
    // After the conversion every scan line can be read as QRgb values, whatever format the image
    // came in.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    for (int y = 0; y < height; ++y) {
        const QRgb *rows[3];
        // Rows are clamped at the edges: for y = 0 the three rows are 0, 0 and 1.
        for (int dy = -1; dy <= 1; ++dy)
            rows[dy + 1] = reinterpret_cast<const QRgb *>(source.constScanLine(std::clamp(y + dy, 0, height - 1)));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int red = 0, green = 0, blue = 0;
            for (const QRgb *row : rows) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb pixel = row[std::clamp(x + dx, 0, width - 1)];
                    red += qRed(pixel);
                    green += qGreen(pixel);
                    blue += qBlue(pixel);
                }
            }
            // The sum of nine channels is divided by 9 and truncated, so eight white pixels and
            // one black one give 8 × 255 / 9 = 226.
            out[x] = qRgb(red / 9, green / 9, blue / 9);
        }
    }
    return result;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    // Each channel is compared on its own, and alpha is ignored.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Whether `image` has a pixel near `colour` within reach of (x, y).
bool hasPartner(const QImage &image, int x, int y, QRgb colour, const RasterTolerance &tolerance)
{
    // The search square is clipped at the borders, so with reach 1 a corner pixel searches only
    // 2x2 pixels.
    for (int row = std::max(0, y - tolerance.reach); row <= std::min(image.height() - 1, y + tolerance.reach); ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int column = std::max(0, x - tolerance.reach);
             column <= std::min(image.width() - 1, x + tolerance.reach); ++column)
            if (near(line[column], colour, tolerance.channelTolerance))
                return true;
    }
    return false;
}

// Counts the pixels of `from` without a partner in `in` into `difference`.
void countUnpartnered(const QImage &from, const QImage &in, const RasterTolerance &tolerance,
                      RasterDifference &difference)
{
    for (int y = 0; y < from.height(); ++y) {
        const auto *fromLine = reinterpret_cast<const QRgb *>(from.constScanLine(y));
        const auto *inLine = reinterpret_cast<const QRgb *>(in.constScanLine(y));
        for (int x = 0; x < from.width(); ++x) {
            // An identical pixel at the same place is the common case and skips the search.
            if (fromLine[x] == inLine[x] || hasPartner(in, x, y, fromLine[x], tolerance))
                continue;
            ++difference.mismatches;
            // Uniting a 1x1 rectangle with the empty default QRect gives that rectangle, so bounds
            // grows until it encloses every unmatched pixel.
            difference.bounds |= QRect(x, y, 1, 1);
        }
    }
}

} // namespace

RasterDifference compareRasters(const QImage &expected, const QImage &actual, const RasterTolerance &tolerance)
{
    RasterDifference difference;
    // A null expected image fails even when actual is null too, although two null images have
    // equal sizes.
    difference.sameSize = !expected.isNull() && expected.size() == actual.size();
    if (!difference.sameSize)
        return difference;
    const QImage a = averaged(expected);
    const QImage b = averaged(actual);
    countUnpartnered(a, b, tolerance, difference);
    // Both directions are needed: a stroke present only in actual leaves pixels of b without a
    // partner, which the first pass cannot see. A region that differs both ways counts in both
    // passes.
    countUnpartnered(b, a, tolerance, difference);
    return difference;
}

std::ostream &operator<<(std::ostream &out, const RasterDifference &difference)
{
    if (!difference.sameSize)
        return out << "images of different sizes";
    const QRect &b = difference.bounds;
    return out << difference.mismatches << " pixels without a partner, within " << b.width() << "x" << b.height()
               << " pixels at (" << b.x() << ", " << b.y() << ")";
}
