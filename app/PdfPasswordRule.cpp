/*
 * Turns one header field of a bill's data into the password that encrypts its PDF. A rule names
 * the field and how many trailing characters to take, and described() puts that rule in words.
 * Each failed check throws an Error that names the file and the field.
 */
#include "app/PdfPasswordRule.h"

#include "billdata/BillData.h"
#include "errors/Error.h"

#include <QStringView>

namespace {

bool isPrintableAscii(QChar character)
{
    return character.unicode() >= 0x20 && character.unicode() <= 0x7E;
}

QStringView withoutOuterBlanks(QStringView value)
{
    while (value.startsWith(u' '))
        value = value.sliced(1);
    while (value.endsWith(u' '))
        value.chop(1);
    return value;
}

// Where the last `count` code points of `value` begin; -1 when it has fewer.
qsizetype startOfLast(QStringView value, int count)
{
    qsizetype start = value.size();
    for (int taken = 0; taken < count; ++taken) {
        if (start == 0)
            return -1;
        --start;
        // A surrogate pair counts as one code point, so both halves are stepped over. For "a😀"
        // with count 1, start goes from 3 to 2 and then to 1.
        if (start > 0 && value[start].isLowSurrogate() && value[start - 1].isHighSurrogate())
            --start;
    }
    return start;
}

} // namespace

pdf::Encryption PdfPasswordRule::encryptionOf(const BillData &data, const QString &fileName) const
{
    const QString fieldNumber = QString::number(field);
    if (field < 1 || field > data.headerFields.size())
        throw Error(ErrorKind::PdfPasswordFieldMissing, {fileName, fieldNumber});
    const QStringView value = withoutOuterBlanks(data.headerFields.at(field - 1));
    if (value.isEmpty())
        throw Error(ErrorKind::PdfPasswordFieldEmpty, {fileName, fieldNumber});
    // Zero takes the whole trimmed field. For any other count, a field that is too short fails
    // instead of giving a shorter password.
    const qsizetype start = lastCharacters == 0 ? 0 : startOfLast(value, lastCharacters);
    if (start < 0)
        throw Error(ErrorKind::PdfPasswordFieldTooShort, {fileName, fieldNumber, QString::number(lastCharacters)});
    const QStringView taken = value.sliced(start);
    for (const QChar character : taken) {
        if (!isPrintableAscii(character))
            throw Error(ErrorKind::PdfPasswordNotPrintableAscii, {fileName, fieldNumber});
    }

    // Byte by byte, so that no other copy of the password is left behind.
    pdf::SecretBytes password(taken.size());
    for (qsizetype i = 0; i < taken.size(); ++i)
        password.data()[i] = static_cast<unsigned char>(taken[i].unicode());
    return {std::move(password)};
}

QString PdfPasswordRule::described() const
{
    if (lastCharacters == 0)
        return QStringLiteral("all of header field %1").arg(field);
    return QStringLiteral("the last %1 characters of header field %2").arg(lastCharacters).arg(field);
}
