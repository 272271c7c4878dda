#include "RasterComparison.h"

#include <cstdlib>

namespace {

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Whether `image` has a pixel near `colour` within `reach` of (x, y).
bool hasPartner(const QImage &image, int x, int y, QRgb colour, const RasterTolerance &tolerance)
{
    for (int dy = -tolerance.reach; dy <= tolerance.reach; ++dy) {
        const int row = y + dy;
        if (row < 0 || row >= image.height())
            continue;
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int dx = -tolerance.reach; dx <= tolerance.reach; ++dx) {
            const int column = x + dx;
            if (column >= 0 && column < image.width() && near(line[column], colour, tolerance.channelTolerance))
                return true;
        }
    }
    return false;
}

// Counts the pixels of `from` without a partner in `in`, adding them to `difference`.
void countUnpartnered(const QImage &from, const QImage &in, const RasterTolerance &tolerance,
                      RasterDifference &difference)
{
    for (int y = 0; y < from.height(); ++y) {
        const auto *fromLine = reinterpret_cast<const QRgb *>(from.constScanLine(y));
        const auto *inLine = reinterpret_cast<const QRgb *>(in.constScanLine(y));
        for (int x = 0; x < from.width(); ++x) {
            if (fromLine[x] == inLine[x] || hasPartner(in, x, y, fromLine[x], tolerance))
                continue;
            ++difference.mismatches;
            difference.bounds |= QRect(x, y, 1, 1);
        }
    }
}

} // namespace

RasterDifference compareRasters(const QImage &expected, const QImage &actual, const RasterTolerance &tolerance)
{
    RasterDifference difference;
    difference.sameSize = !expected.isNull() && expected.size() == actual.size();
    if (!difference.sameSize)
        return difference;
    const QImage a = expected.convertToFormat(QImage::Format_RGB32);
    const QImage b = actual.convertToFormat(QImage::Format_RGB32);
    countUnpartnered(a, b, tolerance, difference);
    countUnpartnered(b, a, tolerance, difference);
    return difference;
}
