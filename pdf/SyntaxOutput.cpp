#include "SyntaxOutput.h"

#include "errors/Error.h"
#include "PdfSyntax.h"
#include "StandardSecurity.h"

#include <charconv>

namespace pdf {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

bool isDelimiter(char c)
{
    switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%':
        return true;
    default:
        return false;
    }
}

void appendHexByte(QByteArray &out, uchar byte)
{
    const char digits[2] = {hexDigits[byte >> 4], hexDigits[byte & 0xF]};
    out.append(digits, 2);
}

void appendHex(QByteArray &out, QByteArrayView bytes)
{
    out.append('<');
    for (const char c : bytes)
        appendHexByte(out, uchar(c));
    out.append('>');
}

// `bytes` with those that `isPlain` refuses in the form `appendEscaped` gives
// them, the others in runs as they are.
template<typename IsPlain, typename AppendEscaped>
void appendWithEscapes(QByteArray &out, QByteArrayView bytes, IsPlain isPlain, AppendEscaped appendEscaped)
{
    qsizetype run = 0;
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const auto byte = uchar(bytes[n]);
        if (isPlain(byte))
            continue;
        out.append(bytes.sliced(run, n - run));
        appendEscaped(byte);
        run = n + 1;
    }
    out.append(bytes.sliced(run));
}

// Backslashes before the bytes that would end the string or start an escape,
// octal for the others outside printable ASCII: a carriage return would be
// read as a line feed, and the file stays readable where it can.
void appendLiteral(QByteArray &out, QByteArrayView bytes)
{
    out.append('(');
    appendWithEscapes(
        out, bytes, [](uchar byte) { return byte >= 0x20 && byte <= 0x7E && byte != '(' && byte != ')' && byte != '\\'; },
        [&out](uchar byte) {
            if (byte == '(' || byte == ')' || byte == '\\') {
                const char escaped[2] = {'\\', char(byte)};
                out.append(escaped, 2);
            } else {
                const char octal[4] = {'\\', char('0' + (byte >> 6)), char('0' + ((byte >> 3) & 7)),
                                       char('0' + (byte & 7))};
                out.append(octal, 4);
            }
        });
    out.append(')');
}

// A name holds any byte but 0; those that would end it, start something else
// or not read as themselves go in as #xx.
void appendName(QByteArray &out, QByteArrayView name)
{
    out.append('/');
    appendWithEscapes(
        out, name, [](uchar byte) { return byte >= 0x21 && byte <= 0x7E && byte != '#' && !isDelimiter(char(byte)); },
        [&out](uchar byte) {
            if (byte == 0)
                throw Error(ErrorKind::CannotBuildPdf);
            out.append('#');
            appendHexByte(out, byte);
        });
}

void appendInteger(QByteArray &out, qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

QByteArray utf16BigEndian(QStringView text)
{
    QByteArray out;
    out.reserve(2 + 2 * text.size());
    out.append("\xFE\xFF", 2);
    for (const QChar unit : text)
        out.append(char(unit.unicode() >> 8)).append(char(unit.unicode() & 0xFF));
    return out;
}

} // namespace

SyntaxOutput::SyntaxOutput(QByteArrayView version, const StandardSecurity *security) : security_(security)
{
    // About a one-page document, so that it is rarely copied as it grows.
    bytes_.reserve(128 * 1024);
    // The binary comment tells transfer programs that the file is not text.
    bytes_.append("%PDF-").append(version).append("\n%\xE2\xE3\xCF\xD3\n");
}

QByteArray SyntaxOutput::sealed(QByteArray plain) const
{
    return security_ ? security_->encrypted(plain) : plain;
}

// One blank between two tokens, except where a delimiter already parts them:
// after an opening bracket, before a name, a string or a dictionary, and
// between a name and the array after it (a key and its value).
void SyntaxOutput::separate(char first)
{
    const bool delimited = previous_ == Previous::Opening || first == '/' || first == '(' || first == '<'
        || (previous_ == Previous::Name && first == '[');
    if (!delimited)
        bytes_.append(' ');
}

void SyntaxOutput::value(Ref ref)
{
    integer(ref.number);
    bytes_.append(" 0 R");
}

void SyntaxOutput::value(const Name &name)
{
    separate('/');
    appendName(bytes_, name.bytes);
    previous_ = Previous::Name;
}

void SyntaxOutput::value(bool value)
{
    separate('t');
    bytes_.append(value ? "true" : "false");
    previous_ = Previous::Other;
}

void SyntaxOutput::value(double value)
{
    separate('0');
    appendNumber(bytes_, value);
    previous_ = Previous::Other;
}

void SyntaxOutput::integer(qint64 value)
{
    separate('0');
    appendInteger(bytes_, value);
    previous_ = Previous::Other;
}

void SyntaxOutput::value(const LiteralString &string)
{
    this->string(string.bytes, true);
}

void SyntaxOutput::value(const HexString &string)
{
    this->string(string.bytes, false);
}

void SyntaxOutput::value(const TextString &string)
{
    this->string(utf16BigEndian(string.text), false);
}

// Encrypted bytes are binary, and go in hex.
void SyntaxOutput::string(QByteArrayView bytes, bool literal)
{
    separate(literal ? '(' : '<');
    if (security_)
        appendHex(bytes_, sealed(bytes.toByteArray()));
    else if (literal)
        appendLiteral(bytes_, bytes);
    else
        appendHex(bytes_, bytes);
    previous_ = Previous::Other;
}

int SyntaxOutput::open(QByteArrayView bracket)
{
    separate(bracket.front());
    bytes_.append(bracket);
    previous_ = Previous::Opening;
    return ++depth_;
}

void SyntaxOutput::close(QByteArrayView bracket)
{
    bytes_.append(bracket);
    previous_ = Previous::Other;
    --depth_;
}

void SyntaxOutput::enter(int level) const
{
    if (level != depth_)
        throw Error(ErrorKind::CannotBuildPdf);
}

void SyntaxOutput::beginObject(int number)
{
    enter(0);
    appendInteger(bytes_, number);
    bytes_.append(" 0 obj\n");
    previous_ = Previous::Opening;
}

void SyntaxOutput::endObject()
{
    bytes_.append("\nendobj\n");
}

void SyntaxOutput::streamData(const QByteArray &data, Identifying identifying)
{
    bytes_.append("\nstream\n");
    if (identifying == Identifying::No)
        unidentifying_.emplace_back(bytes_.size(), data.size());
    bytes_.append(data).append("\nendstream");
}

void SyntaxOutput::raw(QByteArrayView bytes)
{
    bytes_.append(bytes);
    previous_ = Previous::Opening;
}

} // namespace pdf
