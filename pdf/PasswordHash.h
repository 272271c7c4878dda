#pragma once

#include "pdf/SecretBytes.h"

#include <QByteArrayView>

namespace pdf {

// The password hash of the standard security handler, revision 6 (PDF 2.0):
// SHA-256 of password, salt and `userEntry`, then rounds of AES-128-CBC and
// SHA-256, -384 or -512 until the last round's data allows an end (at least
// 64). `password` is already cut to the bytes that count; `salt` has 8 bytes; `userEntry` is the 48-byte /U for the owner
// password's hashes and empty for the user password's. The 32-byte result.
SecretBytes passwordHash(QByteArrayView password, QByteArrayView salt, QByteArrayView userEntry);

} // namespace pdf
