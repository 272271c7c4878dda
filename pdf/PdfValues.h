#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace pdf {

// The values a dictionary or an array of the serializer holds besides
// numbers, booleans and nested containers. Each says how its bytes are
// written; none is ever written as raw syntax.

// An indirect object, as Serializer::reserve() numbers it: "n 0 R".
struct Ref {
    int number = 0;
};

// Bytes that a value of one of the kinds below holds.
struct ByteValue {
    explicit constexpr ByteValue(QByteArrayView bytes) : bytes(bytes) {}
    QByteArrayView bytes;
};

// A name: any bytes, escaped as names are (#xx) where they would end it or
// be taken for something else.
struct Name : ByteValue {
    using ByteValue::ByteValue;
};

// A string of bytes as they are, written (like this): for short ASCII values
// such as /Registry.
struct LiteralString : ByteValue {
    using ByteValue::ByteValue;
};

// A string of bytes written <in hex>: for binary values.
struct HexString : ByteValue {
    using ByteValue::ByteValue;
};

// Text a reader shows (a title): UTF-16BE after its byte order mark, in hex.
struct TextString {
    explicit constexpr TextString(QStringView text) : text(text) {}
    QStringView text;
};

// How a stream's data is encoded.
enum class Filter { None, FlateDecode };

// Whether a stream's data goes into the document's identifier. A stream every
// document of a kind shares need not: the name of the font that refers to
// it already tells it apart.
enum class Identifying { Yes, No };

} // namespace pdf
