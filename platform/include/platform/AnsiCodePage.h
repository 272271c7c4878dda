#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The system's ANSI code page, which on the machines the bill data files are
// written for is the simplified-Chinese code page 936 (glibc iconv "CP936").
namespace AnsiCodePage {

// Decodes bytes into characters. A byte that does not start a valid character
// becomes U+FFFD and decoding goes on at the next byte; a double-byte code
// that the code page leaves unassigned becomes one U+FFFD.
QString decode(QByteArrayView bytes);

// Encodes characters; a character the code page lacks becomes "?".
QByteArray encode(const QString &text);

// The longest start of `text` that takes at most `maxBytes` bytes once
// encoded. Never keeps half of a double-byte character.
QString truncateToBytes(const QString &text, int maxBytes);
// The length, in UTF-16 units, of that start.
qsizetype lengthWithinBytes(QStringView text, int maxBytes);

} // namespace AnsiCodePage
