#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace qr::pdf {

// `data` compressed for a /FlateDecode stream. A failure is an error of the
// document being built, never a stream written uncompressed in its place.
QByteArray deflated(QByteArrayView data);

} // namespace qr::pdf
