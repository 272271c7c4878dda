#pragma once

#include "PdfContainers.h"

#include <QByteArray>

#include <vector>

namespace pdf {

// A PDF file written object by object: numbers its indirect objects, writes
// each through a dictionary that ends it at the end of its scope, and ends
// the file with the cross-reference table and the trailer.
//
//     Serializer file("1.4");
//     const Ref catalog = file.reserve();
//     const Ref pages = file.reserve();
//     file.dictionary(catalog).pair("Type", Name("Catalog")).pair("Pages", pages);
//
// Every string and every stream's data written through it passes through one
// place on its way into the file (SyntaxOutput::sealed).
class Serializer {
public:
    // A file of PDF `version` ("1.4").
    explicit Serializer(QByteArrayView version);
    Serializer(const Serializer &) = delete;
    Serializer &operator=(const Serializer &) = delete;

    // A number for an object written later, so that others can refer to it.
    Ref reserve();
    // Object `object` as a dictionary; each object is written once, and only
    // while no other object's containers are open.
    Dictionary dictionary(Ref object);
    // Object `object` as a stream: its dictionary, to which /Filter (for
    // `filter`) and /Length are added when it closes, then `data`. `data` is
    // already encoded by `filter` (compressed); it is sealed after, as
    // readers decrypt before they decode.
    Dictionary stream(Ref object, QByteArray data, Filter filter = Filter::None,
                      Identifying identifying = Identifying::Yes);

    // The 16 bytes of an /ID of what has been written so far, with `extra`:
    // the same content gives the same identifier.
    QByteArray identifier(QByteArrayView extra) const;

    // Ends the file with the cross-reference table and the trailer; every
    // reserved object must have been written.
    QByteArray finish(Ref root, Ref info, QByteArrayView identifier) &&;

private:
    void beginObject(Ref object);

    SyntaxOutput output_;
    std::vector<qsizetype> offsets_; // of object n at n - 1; -1 until written
};

} // namespace pdf
