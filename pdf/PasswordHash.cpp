#include "PasswordHash.h"

#include "OpenSslCrypto.h"

#include <algorithm>

namespace pdf {

namespace {

constexpr int MinRounds = 64;
constexpr int Repeats = 64;

unsigned char *append(unsigned char *to, QByteArrayView bytes)
{
    return std::copy(bytes.begin(), bytes.end(), to);
}

} // namespace

SecretBytes passwordHash(QByteArrayView password, QByteArrayView salt, QByteArrayView userEntry)
{
    crypto::Hasher sha;
    SecretBytes hash(crypto::MaxDigestBytes);
    qsizetype hashSize = 0;
    {
        SecretBytes first(password.size() + salt.size() + userEntry.size());
        append(append(append(first.data(), password), salt), userEntry);
        hashSize = sha.digest(crypto::Digest::Sha256, first.view(), hash.data());
    }

    crypto::Encryptor aes(crypto::Cipher::Aes128Cbc);
    const qsizetype largestInput = Repeats * (password.size() + crypto::MaxDigestBytes + userEntry.size());
    SecretBytes repeated(largestInput);
    SecretBytes encrypted(largestInput);
    for (int round = 1;; ++round) {
        // Password, hash and user entry, 64 times over, encrypted under the
        // hash's first half with its second half as the IV.
        const qsizetype pieceSize = password.size() + hashSize + userEntry.size();
        const qsizetype size = Repeats * pieceSize;
        append(append(append(repeated.data(), password), QByteArrayView(hash.data(), hashSize)), userEntry);
        for (int copy = 1; copy < Repeats; ++copy)
            std::copy_n(repeated.data(), pieceSize, repeated.data() + copy * pieceSize);
        aes.encrypt(hash.data(), hash.data() + 16, QByteArrayView(repeated.data(), size), encrypted.data(),
                    crypto::Padding::None);

        // The first 16 bytes as a number modulo 3 choose the next hash; as
        // 256 leaves 1 modulo 3, their sum does too.
        int sum = 0;
        for (int i = 0; i < 16; ++i)
            sum += encrypted.data()[i];
        constexpr crypto::Digest next[] = {crypto::Digest::Sha256, crypto::Digest::Sha384, crypto::Digest::Sha512};
        hashSize = sha.digest(next[sum % 3], QByteArrayView(encrypted.data(), size), hash.data());

        if (round >= MinRounds && encrypted.data()[size - 1] <= round - 32)
            break;
    }
    return SecretBytes(QByteArrayView(hash.data(), 32));
}

} // namespace pdf
