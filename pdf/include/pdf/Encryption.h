#pragma once

#include "pdf/SecretBytes.h"

namespace pdf {

// A document to be written encrypted under its reader's password, with the
// standard security handler of PDF 2.0 (AES-256). The owner password is
// random and dropped with the document, so that no one can lift the
// permissions; the file's bytes differ from one writing to the next.
struct Encryption {
    // Only the first 127 bytes of a password count, in every reader.
    static constexpr qsizetype MaxPasswordBytes = 127;

    // The bytes a reader hashes: printable ASCII only, which needs no SASLprep
    // and reads the same in every reader as typed. Bytes beyond
    // MaxPasswordBytes are left out, as readers do.
    SecretBytes userPassword;
};

} // namespace pdf
