#include "Deflate.h"

#include "errors/Error.h"

#include <libdeflate.h>

namespace pdf {

namespace {

// The fastest level for a document's own streams; the higher levels take two
// to four times as long for 2 to 4 % less. Streams shared by every document of
// a kind are compressed once, harder: level 6 saves 4 % in three times the
// time of level 1, while 12 would save 6 % in twenty times, which a single
// run would pay for.
constexpr int levelOf(Compression compression)
{
    return compression == Compression::Fast ? 1 : 6;
}

} // namespace

void Compressor::Deleter::operator()(libdeflate_compressor *compressor) const
{
    libdeflate_free_compressor(compressor);
}

Compressor::Compressor(Compression compression) : zlib_(libdeflate_alloc_compressor(levelOf(compression)))
{
    if (!zlib_)
        throw Error(ErrorKind::NotEnoughMemory);
}

Compressor::~Compressor() = default;

QByteArray Compressor::deflated(QByteArrayView data)
{
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(zlib_.get(), size_t(data.size()))), Qt::Uninitialized);
    const size_t size =
        libdeflate_zlib_compress(zlib_.get(), data.data(), size_t(data.size()), out.data(), size_t(out.size()));
    if (size == 0)
        throw Error(ErrorKind::CannotBuildPdf);
    out.truncate(qsizetype(size));
    return out;
}

} // namespace pdf
