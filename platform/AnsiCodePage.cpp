#include "platform/AnsiCodePage.h"

#include "errors/Error.h"
#include "platform/SystemErrors.h"

#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <type_traits>
#include <utility>

#include <sys/eventfd.h>
#include <unistd.h>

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
        if (descriptor_ == iconv_t(-1)) {
            const int error = causeOfFailure(errno);
            if (error == EINVAL)
                throw Error(ErrorKind::CodePageNotAvailable, {QLatin1StringView(CodePageName)});
            throw Error(ErrorKind::CodePageCannotBeLoaded, {QLatin1StringView(CodePageName), systemError(error)});
        }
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
    // iconv_open says EINVAL ("no such conversion") also when it could not
    // load the conversion for want of a file descriptor or memory; asked for
    // a descriptor, the system tells which it was.
    static int causeOfFailure(int error)
    {
        if (error != EINVAL)
            return error;
        const int probe = ::eventfd(0, EFD_CLOEXEC);
        if (probe < 0)
            return errno;
        ::close(probe);
        return EINVAL;
    }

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

// Runs `conversion` over `input` into `output`, which starts at `initialSize`
// units and grows when full. At an input sequence it cannot convert it calls
// `replace`, which writes the replacement and returns how many input bytes it
// stands for, and goes on after them.
template<typename Buffer, typename Replace>
void convertInto(Buffer &output, Conversion &conversion, const char *input, size_t inputSize,
                 qsizetype initialSize, Replace replace)
{
    using Unit = std::remove_reference_t<decltype(*std::declval<Buffer>().data())>;
    output.resize(initialSize);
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
    QByteArray bytes;
    convertInto(bytes, encoder(), reinterpret_cast<const char *>(text.utf16()),
                size_t(text.size()) * sizeof(char16_t), text.size() * 2, replaceUnencodable);
    return bytes;
}

int encodedSize(QStringView character)
{
    if (character.size() == 1 && character.front().unicode() < 0x80)
        return 1;
    return int(encode(character).size());
}

// Below 0x80 a byte is the ASCII character of that code; 0x81 to 0xFE lead a
// double-byte code whose trail byte is 0x40 to 0xFE but not 0x7F.
constexpr uchar FirstLeadByte = 0x81;
constexpr uchar LastLeadByte = 0xFE;
constexpr uchar FirstTrailByte = 0x40;
constexpr uchar LastTrailByte = 0xFE;

bool isLeadByte(char byte)
{
    return uchar(byte) >= FirstLeadByte && uchar(byte) <= LastLeadByte;
}

bool isTrailByte(char byte)
{
    return uchar(byte) >= FirstTrailByte && uchar(byte) <= LastTrailByte && uchar(byte) != 0x7F;
}

QString decodeWithIconv(QByteArrayView bytes)
{
    const auto replaceInvalid = [](const char *in, size_t inLeft, QChar *out,
                                   qsizetype &written) -> size_t {
        *out = QChar(ReplacementCharacter);
        ++written;
        // A lead and a trail byte stay one character where the code page
        // assigns none (its user-defined areas), so that the trail byte is
        // never read on its own, as the separator perhaps.
        const bool pair = inLeft >= 2 && isLeadByte(in[0]) && isTrailByte(in[1]);
        return pair ? 2 : 1;
    };
    // Every byte gives at most one UTF-16 unit, so that much room is enough.
    QString text;
    convertInto(text, decoder(), bytes.data(), size_t(bytes.size()), bytes.size(),
                replaceInvalid);
    return text;
}

// The characters of the double-byte codes, one row per lead byte, each row
// decoded with iconv the first time one of its codes turns up. Looking codes
// up costs a fraction of running a whole file through iconv.
class DoubleByteCodes {
public:
    QChar character(char lead, char trail)
    {
        std::unique_ptr<Row> &row = rows_[uchar(lead) - FirstLeadByte];
        if (!row)
            row = decodeRow(lead);
        return (*row)[uchar(trail) - FirstTrailByte];
    }

private:
    // By trail byte; the place of 0x7F stays unused.
    using Row = std::array<QChar, LastTrailByte - FirstTrailByte + 1>;

    static std::unique_ptr<Row> decodeRow(char lead)
    {
        QByteArray codes;
        for (int trail = FirstTrailByte; trail <= LastTrailByte; ++trail) {
            if (isTrailByte(char(trail)))
                codes.append(lead).append(char(trail));
        }
        // Every code, assigned or not, comes out as one character.
        const QString characters = decodeWithIconv(codes);
        auto row = std::make_unique<Row>();
        for (qsizetype i = 0; i < characters.size() && 2 * i + 1 < codes.size(); ++i)
            (*row)[uchar(codes[2 * i + 1]) - FirstTrailByte] = characters[i];
        return row;
    }

    std::array<std::unique_ptr<Row>, LastLeadByte - FirstLeadByte + 1> rows_;
};

} // namespace

QString decode(QByteArrayView bytes)
{
    thread_local DoubleByteCodes doubleByteCodes;
    // The text is made in a buffer kept from call to call and then copied at
    // its exact size: the lines of a file are kept, and room that double-byte
    // characters leave unused would add up. No byte gives more than one
    // character.
    thread_local QString buffer;
    buffer.resize(bytes.size());
    QChar *out = buffer.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        if (uchar(byte) < 0x80)
            *out++ = QLatin1Char(byte);
        else if (isLeadByte(byte) && i + 1 < bytes.size() && isTrailByte(bytes[i + 1]))
            *out++ = doubleByteCodes.character(byte, bytes[++i]);
        else // the euro sign, or a byte that starts no valid character
            *out++ = decodeWithIconv(bytes.sliced(i, 1)).front();
    }
    return QString(buffer.constData(), out - buffer.constData());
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
