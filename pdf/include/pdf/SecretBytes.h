#pragma once

#include <QByteArrayView>

#include <memory>

namespace pdf {

// Bytes of a password or a key: a buffer of fixed size, overwritten when it
// goes (with OPENSSL_cleanse, which the compiler cannot leave out), never
// copied. Move-only; a moved-from buffer is empty.
class SecretBytes {
public:
    SecretBytes() = default;
    // `size` zero bytes.
    explicit SecretBytes(qsizetype size);
    explicit SecretBytes(QByteArrayView bytes);
    SecretBytes(SecretBytes &&other) noexcept;
    SecretBytes &operator=(SecretBytes &&other) noexcept;
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;
    ~SecretBytes();

    unsigned char *data() { return bytes_.get(); }
    const unsigned char *data() const { return bytes_.get(); }
    qsizetype size() const { return size_; }
    QByteArrayView view() const { return {bytes_.get(), size_}; }

private:
    void clear() noexcept;

    std::unique_ptr<unsigned char[]> bytes_;
    qsizetype size_ = 0;
};

} // namespace pdf
