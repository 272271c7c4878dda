#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

struct libdeflate_compressor;

namespace pdf {

// How hard to compress: a document's own streams are written once and fast;
// what every document of a kind embeds is compressed once per writer.
enum class Compression { Fast, Small };

// Compresses streams for /FlateDecode. Not to be shared between threads: a
// batch's workers compress at the same time, each with its own.
class Compressor {
public:
    explicit Compressor(Compression compression);
    ~Compressor();
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;

    // A failure is an error of the document being built, never a stream
    // written uncompressed in its place.
    QByteArray deflated(QByteArrayView data);

private:
    struct Deleter {
        void operator()(libdeflate_compressor *compressor) const;
    };
    std::unique_ptr<libdeflate_compressor, Deleter> zlib_;
};

} // namespace pdf
