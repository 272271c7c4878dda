#include "Deflate.h"

#include "PdfErrors.h"

#include <libdeflate.h>

#include <memory>

namespace qr::pdf {

namespace {

// The fastest level: font subsets make most of a document, and the higher
// levels take two to four times as long for 2 to 4 % less.
constexpr int compressionLevel = 1;

struct CompressorDeleter {
    void operator()(libdeflate_compressor *compressor) const { libdeflate_free_compressor(compressor); }
};

// One per thread, as the batch's workers compress at the same time.
libdeflate_compressor &compressor()
{
    thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(compressionLevel));
    if (!compressor)
        throwOutOfMemory();
    return *compressor;
}

} // namespace

QByteArray deflated(QByteArrayView data)
{
    libdeflate_compressor &zlib = compressor();
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(&zlib, size_t(data.size()))), Qt::Uninitialized);
    const size_t size = libdeflate_zlib_compress(&zlib, data.data(), size_t(data.size()), out.data(), size_t(out.size()));
    if (size == 0)
        throwCannotBuild();
    out.truncate(qsizetype(size));
    return out;
}

} // namespace qr::pdf
