#pragma once

#include <QString>

namespace pdf {

// The errors that fail one document; the document is then not written at all.
[[noreturn]] void throwOutOfMemory();
[[noreturn]] void throwCannotBuild();
[[noreturn]] void throwCannotEmbed(const QString &face);

} // namespace pdf
