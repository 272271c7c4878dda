#include "Deflate.h"

#include "PdfErrors.h"

#include <libdeflate.h>

#include <memory>

namespace pdf {

namespace {

// The fastest level for a document's own streams; the higher levels take two
// to four times as long for 2 to 4 % less. Streams shared by every document of
// a template are compressed once, harder: level 6 saves 4 % in three times
// the time of level 1, while 12 would save 6 % in twenty times, which a
// single run would pay for.
constexpr int levelOf(Compression compression)
{
    return compression == Compression::Fast ? 1 : 6;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor *compressor) const { libdeflate_free_compressor(compressor); }
};

using CompressorPtr = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

CompressorPtr newCompressor(Compression compression)
{
    CompressorPtr compressor(libdeflate_alloc_compressor(levelOf(compression)));
    if (!compressor)
        throwOutOfMemory();
    return compressor;
}

QByteArray deflated(libdeflate_compressor &zlib, QByteArrayView data)
{
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(&zlib, size_t(data.size()))), Qt::Uninitialized);
    const size_t size = libdeflate_zlib_compress(&zlib, data.data(), size_t(data.size()), out.data(), size_t(out.size()));
    if (size == 0)
        throwCannotBuild();
    out.truncate(qsizetype(size));
    return out;
}

} // namespace

QByteArray deflated(QByteArrayView data, Compression compression)
{
    // The fast one is kept, one per thread, as the batch's workers compress at
    // the same time; the other, used once per template, is not kept.
    if (compression == Compression::Small)
        return deflated(*newCompressor(compression), data);
    thread_local const CompressorPtr fast = newCompressor(Compression::Fast);
    return deflated(*fast, data);
}

} // namespace pdf
