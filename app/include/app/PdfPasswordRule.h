#pragma once

#include "pdf/Encryption.h"

#include <QString>

struct BillData;

// Which characters of a document's bill data open its encrypted PDF: the last
// `lastCharacters` characters (code points) of header field `field`, counted
// from 1 as --dump shows the header, after its leading and trailing blanks.
// The investor is told the rule, never the password.
struct PdfPasswordRule {
    // The identity-document number in both documents; its last six characters.
    int field = 14;
    int lastCharacters = 6; // 0: the whole value

    // The document's encryption under its password, as the bytes a reader
    // hashes. Printable ASCII only (U+0020 to U+007E), which every reader
    // takes as typed and which needs no SASLprep; the characters are taken as
    // written, an "x" check digit in lower case. An Error naming `fileName`
    // and the field, never its value, when the field is missing, empty,
    // shorter than the count, or has another character among those taken.
    pdf::Encryption encryptionOf(const BillData &data, const QString &fileName) const;

    // The rule in words, for the batch's summary: "the last 6 characters of
    // header field 14", "all of header field 10".
    QString described() const;
};
