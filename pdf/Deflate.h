#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace pdf {

// How hard to compress: a document's own streams are written once and fast;
// what every document of a template embeds is compressed once per process.
enum class Compression { Fast, Small };

// `data` compressed for a /FlateDecode stream. A failure is an error of the
// document being built, never a stream written uncompressed in its place.
QByteArray deflated(QByteArrayView data, Compression compression = Compression::Fast);

} // namespace pdf
