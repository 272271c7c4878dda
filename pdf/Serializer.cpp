/*
 * Writes a PDF file through SyntaxOutput, keeping each object's byte offset for the
 * cross-reference table. reserve() numbers objects from 1, and dictionary() or stream() writes
 * each of them once. finish() adds the /Encrypt object when a handler was given, then the table
 * and the trailer, and returns the bytes. identifier() hashes the output without the ranges the
 * output marks as unidentifying.
 */
#include "Serializer.h"

#include "errors/Error.h"
#include "StandardSecurity.h"

#include <QCryptographicHash>

#include <cstdio>
#include <optional>

namespace pdf {

Serializer::Serializer(QByteArrayView version) : Serializer(version, nullptr)
{
}

Serializer::Serializer(const StandardSecurity &security) : Serializer(StandardSecurity::PdfVersion, &security)
{
}

Serializer::Serializer(QByteArrayView version, const StandardSecurity *security)
    : security_(security), output_(version, security)
{
}

Ref Serializer::reserve()
{
    // Object n sits at index n - 1, so the first reservation is number 1, the next 2.
    offsets_.push_back(-1);
    return {int(offsets_.size())};
}

void Serializer::beginObject(Ref object)
{
    // Rejects numbers never reserved and objects already written, whose offset is no longer -1.
    if (object.number < 1 || object.number > qsizetype(offsets_.size()) || offsets_[object.number - 1] >= 0)
        throw Error(ErrorKind::CannotBuildPdf);
    offsets_[object.number - 1] = output_.bytes().size();
    output_.beginObject(object.number);
}

Dictionary Serializer::dictionary(Ref object)
{
    beginObject(object);
    return Dictionary(output_, Dictionary::Ending::EndObject);
}

Dictionary Serializer::stream(Ref object, QByteArray data, Filter filter, Identifying identifying)
{
    // Sealed before beginObject: if sealing throws, no header is written and the offset stays -1.
    Dictionary::Stream stream{output_.sealed(std::move(data)), filter, identifying};
    beginObject(object);
    return Dictionary(output_, Dictionary::Ending::EndObject, std::move(stream));
}

QByteArray Serializer::identifier(QByteArrayView extra) const
{
    const QByteArrayView written(output_.bytes());
    QCryptographicHash hash(QCryptographicHash::Md5);
    qsizetype from = 0;
    // E.g. with 100 bytes written and one range {40, 20}, bytes 0–39 and then 60–99 are hashed.
    for (const auto &[start, size] : output_.unidentifying()) {
        hash.addData(written.sliced(from, start - from));
        from = start + size;
    }
    hash.addData(written.sliced(from));
    hash.addData(extra);
    return hash.result();
}

// The handler's values; its strings are the only ones of the file in the clear.
void Serializer::writeEncryption(Ref object)
{
    using Security = StandardSecurity;
    Dictionary encryption = dictionary(object);
    encryption.pair("Filter", Name("Standard"))
        .pair("V", Security::Version)
        .pair("R", Security::Revision)
        .pair("Length", Security::KeyBits);
    encryption.dictionary("CF")
        .dictionary(Security::CryptFilter)
        .pair("CFM", Name(Security::CryptFilterMethod))
        .pair("AuthEvent", Name("DocOpen"))
        .pair("Length", Security::KeyBytes);
    encryption.pair("StmF", Name(Security::CryptFilter))
        .pair("StrF", Name(Security::CryptFilter))
        .pair("O", HexString(security_->owner()))
        .pair("U", HexString(security_->user()))
        .pair("OE", HexString(security_->ownerKey()))
        .pair("UE", HexString(security_->userKey()))
        .pair("Perms", HexString(security_->permissions()))
        .pair("P", Security::Permissions);
}

QByteArray Serializer::finish(Ref root, Ref info, QByteArrayView identifier) &&
{
    output_.enter(0);
    std::optional<Ref> encryption;
    if (security_) {
        output_.endEncryption();
        encryption = reserve();
        writeEncryption(*encryption);
    }

    const qsizetype xref = output_.bytes().size();
    // The free entry 0 counts too: three objects give /Size 4 and entries 0 to 3.
    const qsizetype size = qsizetype(offsets_.size()) + 1;
    output_.raw("xref\n0 " + QByteArray::number(size) + "\n0000000000 65535 f \n");
    char entry[32];
    for (const qsizetype offset : offsets_) {
        // A number reserved but never written fails the whole document.
        if (offset < 0)
            throw Error(ErrorKind::CannotBuildPdf);
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        // Each entry is exactly 20 bytes: ten-digit offset, space, generation 00000, space, n,
        // then space and newline as its two-character end of line.
        output_.raw(QByteArrayView(entry, 20));
    }
    output_.raw("trailer\n");
    {
        Dictionary trailer(output_);
        trailer.pair("Size", size).pair("Root", root).pair("Info", info);
        if (encryption)
            trailer.pair("Encrypt", *encryption);
        // Both /ID entries are the same identifier.
        trailer.array("ID").item(HexString(identifier)).item(HexString(identifier));
    }
    output_.raw("\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    return output_.taken();
}

} // namespace pdf
