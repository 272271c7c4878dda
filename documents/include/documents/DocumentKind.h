#pragma once

#include <QString>

#include <optional>

// The two documents a bill data file can name.
enum class DocumentKind {
    Confirmation, // the account-opening confirmation, "0"
    Statement,    // the transaction statement, "1"
};

// The document line 0 of a bill data file names: "0" or "1", compared
// untrimmed ("0 " or " 1" name none), or none.
std::optional<DocumentKind> documentKindOf(const QString &documentKindLine);
