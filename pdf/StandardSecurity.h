#pragma once

#include "pdf/SecretBytes.h"

#include <QByteArray>
#include <QByteArrayView>

namespace pdf {

// A document encrypted under a user password with the standard security
// handler of PDF 2.0: AES-256, revision 6. Makes the values of the /Encrypt
// dictionary and encrypts the document's strings and streams.
//
// The /Encrypt dictionary is
//   << /Filter /Standard /V 5 /R 6 /Length 256
//      /CF << /StdCF << /CFM /AESV3 /AuthEvent /DocOpen /Length 32 >> >>
//      /StmF /StdCF /StrF /StdCF
//      /O (owner()) /U (user()) /OE (ownerKey()) /UE (userKey())
//      /Perms (permissions()) /P Permissions >>
// with its strings written as they are: they are the only strings of the file
// that are not encrypted, with the trailer's /ID. The file's header says
// PDF 2.0 (PdfVersion); the document identifier takes no part in the key.
//
// Any number of threads may encrypt with one handler at the same time.
class StandardSecurity {
public:
    static constexpr int Version = 5;         // /V
    static constexpr int Revision = 6;        // /R
    static constexpr int KeyBits = 256;       // /Length of the dictionary
    static constexpr int KeyBytes = 32;       // /Length of the crypt filter
    static constexpr const char *CryptFilter = "StdCF";
    static constexpr const char *CryptFilterMethod = "AESV3";
    static constexpr const char *PdfVersion = "2.0";
    // /P: printing (at full quality) and copying text (for screen readers too)
    // allowed; changing the document, its annotations and form fields, and
    // assembling its pages refused.
    static constexpr qint32 Permissions = qint32(0xFFFFF000u // bits 13 to 32: must be 1
                                                 | 1u << 2   // bit 3: print
                                                 | 1u << 4   // bit 5: copy text
                                                 | 3u << 6   // bits 7 and 8: must be 1
                                                 | 1u << 9   // bit 10: text for accessibility
                                                 | 1u << 11); // bit 12: print at full quality

    // What one document's encryption draws from the random source. The owner
    // password is dropped with the handler, so that no one can lift the
    // permissions; 16 bytes are as many bits as the hash's AES-128 key, and a
    // longer one would make its two hashes, most of a document's cost, longer.
    struct KeyMaterial {
        SecretBytes fileKey;       // 32 bytes
        SecretBytes ownerPassword; // 16 bytes
        QByteArray userSalts;      // validation salt and key salt, 8 bytes each
        QByteArray ownerSalts;     // the same for the owner password
        QByteArray permissionsFiller; // 4 bytes

        static KeyMaterial drawn();
    };

    // `userPassword` as Encryption::userPassword describes it.
    explicit StandardSecurity(QByteArrayView userPassword);
    StandardSecurity(QByteArrayView userPassword, KeyMaterial material);

    const QByteArray &owner() const { return owner_; }             // /O, 48 bytes
    const QByteArray &user() const { return user_; }               // /U, 48 bytes
    const QByteArray &ownerKey() const { return ownerKey_; }       // /OE, 32 bytes
    const QByteArray &userKey() const { return userKey_; }         // /UE, 32 bytes
    const QByteArray &permissions() const { return permissions_; } // /Perms, 16 bytes

    // A string's or a stream's bytes as the file holds them: a random IV, then
    // the bytes encrypted with AES-256-CBC, padded as PKCS#5 pads them. A
    // stream is encrypted after its filters (compressed first).
    QByteArray encrypted(QByteArrayView plain) const;

private:
    SecretBytes fileKey_;
    QByteArray owner_;
    QByteArray user_;
    QByteArray ownerKey_;
    QByteArray userKey_;
    QByteArray permissions_;
};

} // namespace pdf
