#include "AnsiCodePage.h"

#include "Exception.h"

#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <type_traits>
#include <utility>

namespace AnsiCodePage {

namespace {

constexpr const char *CodePageName = "CP936";
constexpr const char *Utf16Name = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE"
                                                                                : "UTF-16BE";
constexpr char16_t ReplacementCharacter = 0xFFFD;

// Opening a conversion loads a gconv module, which costs far more than
// converting one line, so each thread keeps one per direction.
class Conversion {
public:
    Conversion(const char *to, const char *from) : descriptor_(iconv_open(to, from))
    {
        if (descriptor_ == iconv_t(-1))
            throw Exception(QStringLiteral("The code page %1 is not available")
                                .arg(QLatin1StringView(CodePageName)));
    }
    ~Conversion() { iconv_close(descriptor_); }
    Conversion(const Conversion &) = delete;
    Conversion &operator=(const Conversion &) = delete;

    // Converts as much as it can; stops at an invalid or incomplete input
    // sequence or a full output buffer, with errno telling which.
    bool convert(const char *&in, size_t &inLeft, char *&out, size_t &outLeft)
    {
        return iconv(descriptor_, const_cast<char **>(&in), &inLeft, &out, &outLeft)
               != size_t(-1);
    }
    void reset() { iconv(descriptor_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t descriptor_;
};

Conversion &decoder()
{
    thread_local Conversion conversion(Utf16Name, CodePageName);
    return conversion;
}

Conversion &encoder()
{
    thread_local Conversion conversion(CodePageName, Utf16Name);
    return conversion;
}

// Runs `conversion` over `input` into a buffer that starts at `initialSize`
// units and grows when full. At an input sequence it cannot convert it calls
// `replace`, which writes the replacement and returns how many input bytes it
// stands for, and goes on after them.
template<typename Buffer, typename Replace>
Buffer convertAll(Conversion &conversion, const char *input, size_t inputSize,
                  qsizetype initialSize, Replace replace)
{
    using Unit = std::remove_reference_t<decltype(*std::declval<Buffer>().data())>;
    Buffer output(initialSize, Qt::Uninitialized);
    qsizetype written = 0;
    const char *in = input;
    size_t inLeft = inputSize;
    conversion.reset();
    while (true) {
        char *out = reinterpret_cast<char *>(output.data() + written);
        size_t outLeft = size_t(output.size() - written) * sizeof(Unit);
        const bool done = conversion.convert(in, inLeft, out, outLeft);
        written = output.size() - qsizetype(outLeft / sizeof(Unit));
        if (done && inLeft == 0)
            break;
        if (!done && errno == E2BIG) {
            output.resize(output.size() * 2 + 8);
            continue;
        }
        if (output.size() - written < 2)
            output.resize(output.size() * 2 + 8);
        const size_t skipped = std::min(replace(in, inLeft, output.data() + written, written),
                                        inLeft);
        in += skipped;
        inLeft -= skipped;
        conversion.reset();
    }
    output.resize(written);
    return output;
}

QByteArray encode(QStringView text)
{
    const auto replaceUnencodable = [](const char *in, size_t inLeft, char *out,
                                       qsizetype &written) -> size_t {
        *out = '?';
        ++written;
        // A character outside the basic plane is two UTF-16 units but one "?".
        const auto *unit = reinterpret_cast<const char16_t *>(in);
        const bool pair = inLeft >= 4 && QChar::isHighSurrogate(unit[0])
                          && QChar::isLowSurrogate(unit[1]);
        return pair ? 4 : 2;
    };
    // Every UTF-16 unit takes at most two bytes.
    return convertAll<QByteArray>(encoder(), reinterpret_cast<const char *>(text.utf16()),
                                  size_t(text.size()) * sizeof(char16_t), text.size() * 2,
                                  replaceUnencodable);
}

int encodedSize(QStringView character)
{
    if (character.size() == 1 && character.front().unicode() < 0x80)
        return 1;
    return int(encode(character).size());
}

} // namespace

QString decode(QByteArrayView bytes)
{
    const auto replaceInvalidByte = [](const char *, size_t, QChar *out,
                                       qsizetype &written) -> size_t {
        *out = QChar(ReplacementCharacter);
        ++written;
        return 1;
    };
    // Every byte gives at most one UTF-16 unit, so the first buffer is enough.
    return convertAll<QString>(decoder(), bytes.data(), size_t(bytes.size()), bytes.size(),
                               replaceInvalidByte);
}

QByteArray encode(const QString &text)
{
    return encode(QStringView(text));
}

QString truncateToBytes(const QString &text, int maxBytes)
{
    return text.left(lengthWithinBytes(text, maxBytes));
}

qsizetype lengthWithinBytes(QStringView text, int maxBytes)
{
    if (maxBytes <= 0)
        return 0;
    // No UTF-16 unit takes more than two bytes, so a short text needs no measuring.
    if (text.size() * 2 <= maxBytes)
        return text.size();
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        bytes += encodedSize(text.sliced(i, length));
        if (bytes > maxBytes)
            return i;
        i += length;
    }
    return text.size();
}

} // namespace AnsiCodePage
