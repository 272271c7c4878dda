#include "platform/FileNames.h"

#include "platform/AnsiCodePage.h"

#include <QStringDecoder>

namespace FileNames {

namespace {

constexpr QChar ReplacementCharacter(0xFFFD);

// UTF-8 in which each byte that starts no valid character, and a NUL (which
// no file name holds, but a line of a list may), is "\xNN".
QString utf8WithEscapes(QByteArrayView name)
{
    QString text;
    while (!name.isEmpty()) {
        // The longest valid start, found by growing it one character at a time.
        qsizetype valid = 0;
        for (qsizetype length = 1; length <= 4 && length <= name.size(); ++length) {
            if (isUtf8(name.first(length))) {
                valid = length;
                break;
            }
        }
        if (valid == 0 || name.front() == '\0') {
            text += QStringLiteral("\\x%1").arg(uchar(name.front()), 2, 16, QLatin1Char('0'));
            valid = 1;
        } else {
            text += QString::fromUtf8(name.first(valid));
        }
        name = name.sliced(valid);
    }
    return text;
}

} // namespace

bool isUtf8(QByteArrayView name)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(name);
    return !decoder.hasError();
}

QString readable(QByteArrayView name)
{
    if (name.contains('\0'))
        return utf8WithEscapes(name);
    if (isUtf8(name))
        return QString::fromUtf8(name);
    // Code page 936 gives no character U+FFFD of its own: one in the text
    // stands for a byte sequence it cannot decode.
    const QString codePageText = AnsiCodePage::decode(name);
    if (!codePageText.contains(ReplacementCharacter))
        return codePageText;
    return utf8WithEscapes(name);
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray lastComponentOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray baseNameWithoutExtensionOf(const QByteArray &path)
{
    const QByteArray name = lastComponentOf(path);
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
}

} // namespace FileNames
