/*
 * Owns a heap buffer of secret bytes and wipes it with OPENSSL_cleanse when it is replaced or
 * destroyed.
 */
#include "pdf/SecretBytes.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <utility>

namespace pdf {

SecretBytes::SecretBytes(qsizetype size)
    : bytes_(std::make_unique<unsigned char[]>(size_t(size))), size_(size)
{
}

SecretBytes::SecretBytes(QByteArrayView bytes)
    : SecretBytes(bytes.size())
{
    std::copy(bytes.begin(), bytes.end(), bytes_.get());
}

// The moved-from object is left with a null buffer and size 0, so its clear() does nothing.
SecretBytes::SecretBytes(SecretBytes &&other) noexcept
    : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0))
{
}

SecretBytes &SecretBytes::operator=(SecretBytes &&other) noexcept
{
    if (this != &other) {
        // The old bytes are wiped before the other's are taken.
        clear();
        bytes_ = std::move(other.bytes_);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

SecretBytes::~SecretBytes()
{
    clear();
}

void SecretBytes::clear() noexcept
{
    if (bytes_)
        OPENSSL_cleanse(bytes_.get(), size_t(size_));
}

} // namespace pdf
