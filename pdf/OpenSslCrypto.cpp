/*
 * Wraps libcrypto's EVP interface. Each Encryptor and Hasher fetches its algorithms once, in its
 * constructor, and reuses a single context. That context is re-initialised at the start of every
 * call with only what changes, the key and IV or the digest. Every failing libcrypto call becomes
 * an Error: NotEnoughMemory for what cannot be made, and CannotBuildPdf for the rest.
 */
#include "OpenSslCrypto.h"

#include "errors/Error.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

namespace pdf::crypto {

namespace {

const char *nameOf(Cipher cipher)
{
    switch (cipher) {
    case Cipher::Aes128Cbc: return "AES-128-CBC";
    case Cipher::Aes256Cbc: return "AES-256-CBC";
    case Cipher::Aes256Ecb: return "AES-256-ECB";
    }
    // Reached only for a value outside the enum.
    throw Error(ErrorKind::CannotBuildPdf);
}

// libcrypto counts in int; the writer's messages stay far below.
int checkedLength(qsizetype size)
{
    // Sparing 16 leaves room for one padding block, so the update's bytes plus the final block
    // still fit in an int.
    if (size > INT_MAX - 16)
        throw Error(ErrorKind::CannotBuildPdf);
    return int(size);
}

template<typename Pointer>
void throwIfMissing(const Pointer &pointer)
{
    // A context or an algorithm that cannot be made is short of memory;
    // Debian's libcrypto has every algorithm asked for here.
    if (!pointer)
        throw Error(ErrorKind::NotEnoughMemory);
}

} // namespace

void Encryptor::Free::operator()(EVP_CIPHER *cipher) const
{
    EVP_CIPHER_free(cipher);
}

void Encryptor::Free::operator()(EVP_CIPHER_CTX *context) const
{
    EVP_CIPHER_CTX_free(context);
}

Encryptor::Encryptor(Cipher cipher)
    : cipher_(EVP_CIPHER_fetch(nullptr, nameOf(cipher), nullptr)), context_(EVP_CIPHER_CTX_new())
{
    throwIfMissing(cipher_);
    throwIfMissing(context_);
    // Binds the cipher to the context once; encrypt() then passes no cipher, which keeps this one.
    if (EVP_EncryptInit_ex2(context_.get(), cipher_.get(), nullptr, nullptr, nullptr) != 1)
        throw Error(ErrorKind::CannotBuildPdf);
}

qsizetype Encryptor::encrypt(const unsigned char *key, const unsigned char *iv, QByteArrayView plain,
                             unsigned char *out, Padding padding)
{
    int written = 0;
    int finalWritten = 0;
    // The key and IV are set anew and the padding mode is set again on each call, since one
    // context serves every message in turn.
    if (EVP_EncryptInit_ex2(context_.get(), nullptr, key, iv, nullptr) != 1
        || EVP_CIPHER_CTX_set_padding(context_.get(), padding == Padding::Pkcs5 ? 1 : 0) != 1
        || EVP_EncryptUpdate(context_.get(), out, &written, reinterpret_cast<const unsigned char *>(plain.data()),
                             checkedLength(plain.size())) != 1
        || EVP_EncryptFinal_ex(context_.get(), out + written, &finalWritten) != 1)
        throw Error(ErrorKind::CannotBuildPdf);
    // The final step writes any padding block after the bytes the update wrote; the total counts
    // both.
    return qsizetype(written) + finalWritten;
}

void Hasher::Free::operator()(EVP_MD *algorithm) const
{
    EVP_MD_free(algorithm);
}

void Hasher::Free::operator()(EVP_MD_CTX *context) const
{
    EVP_MD_CTX_free(context);
}

// Fetched in the order of the Digest enum, which digest() uses as the index.
Hasher::Hasher()
    : algorithms_{std::unique_ptr<EVP_MD, Free>(EVP_MD_fetch(nullptr, "SHA256", nullptr)),
                  std::unique_ptr<EVP_MD, Free>(EVP_MD_fetch(nullptr, "SHA384", nullptr)),
                  std::unique_ptr<EVP_MD, Free>(EVP_MD_fetch(nullptr, "SHA512", nullptr))},
      context_(EVP_MD_CTX_new())
{
    for (const auto &algorithm : algorithms_)
        throwIfMissing(algorithm);
    throwIfMissing(context_);
}

qsizetype Hasher::digest(Digest algorithm, QByteArrayView data, unsigned char *out)
{
    unsigned int size = 0;
    // Each call re-initialises the one shared context, so a Hasher hashes messages one after
    // another, never two at once.
    if (EVP_DigestInit_ex2(context_.get(), algorithms_[int(algorithm)].get(), nullptr) != 1
        || EVP_DigestUpdate(context_.get(), data.data(), size_t(data.size())) != 1
        || EVP_DigestFinal_ex(context_.get(), out, &size) != 1)
        throw Error(ErrorKind::CannotBuildPdf);
    return qsizetype(size);
}

void randomBytes(unsigned char *out, qsizetype size)
{
    // checkedLength also keeps the request within an int.
    if (RAND_bytes(out, checkedLength(size)) != 1)
        throw Error(ErrorKind::CannotBuildPdf);
}

} // namespace pdf::crypto
