#pragma once

#include "PdfValues.h"

#include <QByteArray>

#include <concepts>
#include <utility>
#include <vector>

namespace pdf {

class StandardSecurity;

// The file's bytes as the serializer's writers append them, token by token,
// under the two rules every value follows: where a blank goes between tokens,
// and that a string's and a stream's bytes are encrypted when the file is.
class SyntaxOutput {
public:
    // The header of a file of PDF `version`; `security`: the handler that
    // encrypts the file's strings and streams, none for a file in the clear.
    SyntaxOutput(QByteArrayView version, const StandardSecurity *security);

    // The one place where strings and streams are encrypted: every string
    // value and every stream's data passes here on its way into the file. A
    // file in the clear keeps them as they are.
    QByteArray sealed(QByteArray plain) const;

    void value(Ref ref);
    // A name cannot hold a zero byte, not even escaped: the document fails.
    void value(const Name &name);
    void value(bool value);
    void value(double value);
    template<std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    void value(Integer value)
    {
        integer(qint64(value));
    }
    void value(const LiteralString &string);
    void value(const HexString &string);
    void value(const TextString &string);

    // Containers: "<<" or "[" opens one at the level it returns; only the
    // innermost open container may be written to, and it closes first.
    int open(QByteArrayView bracket);
    void close(QByteArrayView bracket);
    // Fails the document when `level` is not the innermost open container: a
    // value for an outer one would land inside the inner one.
    void enter(int level) const;

    // "n 0 obj": an indirect object begins, outside every container.
    void beginObject(int number);
    void endObject();
    // A stream's data, already sealed, after its dictionary.
    void streamData(const QByteArray &data, Identifying identifying);
    // Lines of the cross-reference table and the trailer's keywords.
    void raw(QByteArrayView bytes);

    const QByteArray &bytes() const { return bytes_; }
    QByteArray taken() { return std::move(bytes_); }
    // Start and size of each stream's data that does not identify the document.
    const std::vector<std::pair<qsizetype, qsizetype>> &unidentifying() const { return unidentifying_; }

private:
    friend class Serializer;
    enum class Previous { Opening, Name, Other };

    // From here on nothing is encrypted: the security handler's own
    // dictionary and the trailer follow, which a reader needs before it
    // knows the key.
    void endEncryption() { security_ = nullptr; }

    void separate(char first);
    void integer(qint64 value);
    void string(QByteArrayView bytes, bool literal);

    QByteArray bytes_;
    const StandardSecurity *security_;
    Previous previous_ = Previous::Opening;
    int depth_ = 0;
    std::vector<std::pair<qsizetype, qsizetype>> unidentifying_;
};

} // namespace pdf
