#pragma once

#include "FontFace.h"

#include <QString>

#include <map>
#include <memory>
#include <mutex>

class QRawFont;

namespace pdf {

// The faces a writer's documents are drawn in, each opened once, when Qt
// first draws with it, and then shared by every thread. Safe to use from any
// thread.
class FaceCache {
public:
    // `prepared`: whether each TrueType face is prepared for fast subsetting
    // (FontFace::prepareForSubsetting) when it is opened, where the address
    // space under its limit has room for it. A CFF face never is: for Noto
    // Serif CJK SC it takes 450 MB and many seconds to save a few
    // milliseconds a subset.
    explicit FaceCache(bool prepared);

    // The face Qt shaped `font` with. Throws when it cannot be found as a file
    // or is not one the writer can embed.
    const FontFace &of(const QRawFont &font);

private:
    // `head`: the head table of Qt's face, which the file's must equal.
    std::unique_ptr<FontFace> open(const QRawFont &font, const QByteArray &head) const;

    const bool prepared_;
    std::mutex mutex_;
    std::map<QString, std::unique_ptr<FontFace>> faces_; // by family and style
};

} // namespace pdf
