#pragma once

#include "PdfValues.h"

#include <QByteArray>

#include <concepts>
#include <utility>
#include <vector>

namespace pdf {

// The file's bytes as the serializer's writers append them, token by token,
// under the two rules every value follows: where a blank goes between tokens,
// and that a string's and a stream's bytes pass through sealed().
class SyntaxOutput {
public:
    // The header of a file of PDF `version`.
    explicit SyntaxOutput(QByteArrayView version);

    // The one place every string value and every stream's data passes on its
    // way into the file, so that a file's encryption has one place to go and
    // none to miss. A file in the clear keeps them as they are.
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
    enum class Previous { Opening, Name, Other };

    void separate(char first);
    void integer(qint64 value);
    void string(QByteArrayView bytes, bool literal);

    QByteArray bytes_;
    Previous previous_ = Previous::Opening;
    int depth_ = 0;
    std::vector<std::pair<qsizetype, qsizetype>> unidentifying_;
};

} // namespace pdf
