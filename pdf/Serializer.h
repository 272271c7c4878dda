#pragma once

#include "PdfContainers.h"

#include <QByteArray>

#include <vector>

namespace pdf {

class StandardSecurity;

// A PDF file written object by object: numbers its indirect objects, writes
// each through a dictionary that ends it at the end of its scope, and ends
// the file with the cross-reference table and the trailer.
//
//     Serializer file("1.4");
//     const Ref catalog = file.reserve();
//     const Ref pages = file.reserve();
//     file.dictionary(catalog).pair("Type", Name("Catalog")).pair("Pages", pages);
//
// Given a security handler, every string and every stream's data written
// through it is encrypted (see SyntaxOutput::sealed); there is no way to
// write either in the clear then.
class Serializer {
public:
    // A file of PDF `version` ("1.4") in the clear.
    explicit Serializer(QByteArrayView version);
    // A file encrypted by `security`, which outlives the serializer, and of
    // the version that the handler needs.
    explicit Serializer(const StandardSecurity &security);
    Serializer(const Serializer &) = delete;
    Serializer &operator=(const Serializer &) = delete;

    // A number for an object written later, so that others can refer to it.
    Ref reserve();
    // Object `object` as a dictionary; each object is written once, and only
    // while no other object's containers are open.
    Dictionary dictionary(Ref object);
    // Object `object` as a stream: its dictionary, to which /Filter (for
    // `filter`) and /Length are added when it closes, then `data`. `data` is
    // already encoded by `filter` (compressed); encryption comes after, as
    // readers decrypt before they decode.
    Dictionary stream(Ref object, QByteArray data, Filter filter = Filter::None,
                      Identifying identifying = Identifying::Yes);

    // The 16 bytes of an /ID of what has been written so far, with `extra`:
    // the same content gives the same identifier (an encrypted file's never
    // does, its bytes being random).
    QByteArray identifier(QByteArrayView extra) const;

    // Ends the file with the /Encrypt dictionary, if any, the cross-reference
    // table and the trailer; every reserved object must have been written.
    QByteArray finish(Ref root, Ref info, QByteArrayView identifier) &&;

private:
    Serializer(QByteArrayView version, const StandardSecurity *security);
    void beginObject(Ref object);
    void writeEncryption(Ref object);

    const StandardSecurity *security_;
    SyntaxOutput output_;
    std::vector<qsizetype> offsets_; // of object n at n - 1; -1 until written
};

} // namespace pdf
