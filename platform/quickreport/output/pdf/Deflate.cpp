#include "Deflate.h"

#include "PdfErrors.h"

#include <zlib.h>

namespace qr::pdf {

namespace {

// Font programs dominate the output; above this level zlib takes markedly
// longer for a few per cent of their size.
constexpr int compressionLevel = 6;

} // namespace

QByteArray deflated(QByteArrayView data)
{
    QByteArray out(qsizetype(compressBound(uLong(data.size()))), Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    const int result = compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                                 reinterpret_cast<const Bytef *>(data.data()), uLong(data.size()),
                                 compressionLevel);
    if (result == Z_MEM_ERROR)
        throwOutOfMemory();
    if (result != Z_OK)
        throwCannotBuild();
    out.truncate(qsizetype(size));
    return out;
}

} // namespace qr::pdf
