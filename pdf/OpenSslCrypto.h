#pragma once

#include <QByteArrayView>

#include <openssl/types.h>

#include <memory>

// The ciphers, hashes and random source of the standard security handler, all
// from OpenSSL's libcrypto. A failure throws as the writer's other errors do.
//
// The password hash encrypts and hashes some hundred small messages in a row:
// each object here looks its algorithms up in libcrypto's provider once and
// keeps its context, which saves a tenth of the hash's time.
namespace pdf::crypto {

enum class Cipher { Aes128Cbc, Aes256Cbc, Aes256Ecb };
enum class Padding { None, Pkcs5 };

class Encryptor {
public:
    explicit Encryptor(Cipher cipher);

    // Writes `plain` encrypted under `key` to `out`, which has room for
    // plain.size() + 16 bytes; returns the bytes written. Without padding,
    // `plain` is a whole number of 16-byte blocks. `iv` is unused by ECB.
    qsizetype encrypt(const unsigned char *key, const unsigned char *iv, QByteArrayView plain, unsigned char *out,
                      Padding padding);

private:
    struct Free {
        void operator()(EVP_CIPHER *cipher) const;
        void operator()(EVP_CIPHER_CTX *context) const;
    };
    std::unique_ptr<EVP_CIPHER, Free> cipher_;
    std::unique_ptr<EVP_CIPHER_CTX, Free> context_;
};

enum class Digest { Sha256, Sha384, Sha512 };
constexpr qsizetype MaxDigestBytes = 64;

class Hasher {
public:
    Hasher();

    // Writes the digest of `data` to `out` (room for MaxDigestBytes); returns its size.
    qsizetype digest(Digest algorithm, QByteArrayView data, unsigned char *out);

private:
    struct Free {
        void operator()(EVP_MD *algorithm) const;
        void operator()(EVP_MD_CTX *context) const;
    };
    std::unique_ptr<EVP_MD, Free> algorithms_[3];
    std::unique_ptr<EVP_MD_CTX, Free> context_;
};

// `size` bytes from the system's secure random source.
void randomBytes(unsigned char *out, qsizetype size);

} // namespace pdf::crypto
