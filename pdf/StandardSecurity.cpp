/*
 * Makes the revision-6 /Encrypt values from freshly drawn or given key material, then encrypts
 * strings and streams under the file key. The constructor derives the user entries first, because
 * the owner entries hash the finished /U value. /UE and /OE wrap the same file key under each
 * password's hash, and /Perms encrypts the permissions block under it. After construction,
 * encrypted() uses only fileKey_.
 */
#include "StandardSecurity.h"

#include "OpenSslCrypto.h"
#include "PasswordHash.h"

#include "pdf/Encryption.h"

#include <algorithm>

namespace pdf {

namespace {

constexpr qsizetype SaltBytes = 8;
constexpr qsizetype BlockBytes = 16;

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    crypto::randomBytes(reinterpret_cast<unsigned char *>(bytes.data()), size);
    return bytes;
}

SecretBytes randomSecret(qsizetype size)
{
    SecretBytes bytes(size);
    crypto::randomBytes(bytes.data(), size);
    return bytes;
}

// /U or /O: the password's hash with the validation salt, then both salts.
QByteArray passwordEntry(QByteArrayView password, QByteArrayView salts, QByteArrayView userEntry)
{
    // The first 8 bytes of salts are the validation salt; the entry is the 32-byte hash followed
    // by all 16 salt bytes, 48 bytes in all.
    const SecretBytes hash = passwordHash(password, salts.first(SaltBytes), userEntry);
    return hash.view().toByteArray() + salts.toByteArray();
}

// /UE or /OE: the file key, encrypted under the password's hash with the key salt.
QByteArray encryptedFileKey(QByteArrayView password, QByteArrayView salts, QByteArrayView userEntry,
                            const SecretBytes &fileKey)
{
    const SecretBytes hash = passwordHash(password, salts.sliced(SaltBytes), userEntry);
    // The 32-byte file key is exactly two AES blocks, so it is encrypted with a zero IV and no
    // padding, giving 32 bytes.
    const unsigned char zeroIv[BlockBytes] = {};
    QByteArray out(fileKey.size(), Qt::Uninitialized);
    crypto::Encryptor(crypto::Cipher::Aes256Cbc)
        .encrypt(hash.data(), zeroIv, fileKey.view(), reinterpret_cast<unsigned char *>(out.data()),
                 crypto::Padding::None);
    return out;
}

// /Perms: the permissions, encrypted under the file key, so that a reader can
// tell that /P was not changed.
QByteArray permissionsEntry(const SecretBytes &fileKey, QByteArrayView filler)
{
    const auto permissions = quint32(StandardSecurity::Permissions);
    unsigned char block[BlockBytes] = {
        // /P, low byte first, widened to 64 bits with ones
        static_cast<unsigned char>(permissions), static_cast<unsigned char>(permissions >> 8),
        static_cast<unsigned char>(permissions >> 16), static_cast<unsigned char>(permissions >> 24),
        0xFF, 0xFF, 0xFF, 0xFF,
        'T', // the metadata is encrypted too
        'a', 'd', 'b'};
    // Bytes 12 to 15 take the filler; drawn() gives 4 bytes, which fill the block exactly.
    std::copy(filler.begin(), filler.end(), block + 12);
    QByteArray out(BlockBytes, Qt::Uninitialized);
    crypto::Encryptor(crypto::Cipher::Aes256Ecb)
        .encrypt(fileKey.data(), nullptr, QByteArrayView(block, BlockBytes),
                 reinterpret_cast<unsigned char *>(out.data()), crypto::Padding::None);
    return out;
}

} // namespace

StandardSecurity::KeyMaterial StandardSecurity::KeyMaterial::drawn()
{
    return {randomSecret(KeyBytes), randomSecret(16), randomBytes(2 * SaltBytes), randomBytes(2 * SaltBytes),
            randomBytes(4)};
}

StandardSecurity::StandardSecurity(QByteArrayView userPassword)
    : StandardSecurity(userPassword, KeyMaterial::drawn())
{
}

StandardSecurity::StandardSecurity(QByteArrayView userPassword, KeyMaterial material)
    : fileKey_(std::move(material.fileKey))
{
    // A password longer than Encryption::MaxPasswordBytes is cut to that length before any
    // hashing.
    userPassword = userPassword.first(std::min(userPassword.size(), Encryption::MaxPasswordBytes));
    user_ = passwordEntry(userPassword, material.userSalts, {});
    userKey_ = encryptedFileKey(userPassword, material.userSalts, {}, fileKey_);
    const QByteArrayView ownerPassword = material.ownerPassword.view();
    // Needs user_ already set: the owner hash takes the 48-byte /U as its third input.
    owner_ = passwordEntry(ownerPassword, material.ownerSalts, user_);
    ownerKey_ = encryptedFileKey(ownerPassword, material.ownerSalts, user_, fileKey_);
    permissions_ = permissionsEntry(fileKey_, material.permissionsFiller);
}

QByteArray StandardSecurity::encrypted(QByteArrayView plain) const
{
    // IV, then the padded ciphertext: PKCS#5 always adds 1 to 16 bytes, so 20 plain bytes give 16
    // + 32 = 48, and 16 plain bytes give 16 + 32 = 48 too.
    QByteArray out(BlockBytes + plain.size() + BlockBytes - plain.size() % BlockBytes, Qt::Uninitialized);
    auto *bytes = reinterpret_cast<unsigned char *>(out.data());
    // The random IV fills the first block and is also the IV the cipher starts from.
    crypto::randomBytes(bytes, BlockBytes);
    crypto::Encryptor(crypto::Cipher::Aes256Cbc)
        .encrypt(fileKey_.data(), bytes, plain, bytes + BlockBytes, crypto::Padding::Pkcs5);
    return out;
}

} // namespace pdf
