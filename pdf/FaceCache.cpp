#include "FaceCache.h"

#include "errors/Error.h"

#include "platform/AddressSpace.h"

#include <QFile>
#include <QFileInfo>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

namespace pdf {

namespace {

struct FontFile {
    QByteArray path;
    int index = 0;
};

// The file fontconfig gives for the family and style, as Qt asked for it; a
// face of another family would be a substitute Qt did not draw with.
bool findFontFile(const QRawFont &font, FontFile &found)
{
    const QByteArray family = font.familyName().toUtf8();
    const QByteArray style = font.styleName().toUtf8();
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        throw Error(ErrorKind::NotEnoughMemory);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8 *>(style.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    bool sameFamily = false;
    FcChar8 *matchFamily = nullptr;
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &matchFamily) == FcResultMatch; ++n)
        sameFamily = sameFamily || family == reinterpret_cast<const char *>(matchFamily);
    FcChar8 *file = nullptr;
    int index = 0;
    const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
        && FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch;
    if (hasFile)
        found = {QByteArray(reinterpret_cast<const char *>(file)), index};
    FcPatternDestroy(match);
    return sameFamily && hasFile;
}

} // namespace

FaceCache::FaceCache(bool prepared) : prepared_(prepared) {}

const FontFace &FaceCache::of(const QRawFont &font)
{
    // With no face installed at all Qt draws boxes of a font of no file, whose
    // family it cannot even name.
    const QByteArray head = font.fontTable("head");
    if (head.isEmpty())
        throw Error(ErrorKind::FontCannotBeEmbedded, {QStringLiteral("of no installed face")});
    const QString key = font.familyName() + QLatin1Char('\n') + font.styleName();
    std::lock_guard lock(mutex_);
    auto known = faces_.find(key);
    if (known == faces_.end())
        known = faces_.emplace(key, open(font, head)).first;
    return *known->second;
}

std::unique_ptr<FontFace> FaceCache::open(const QRawFont &font, const QByteArray &head) const
{
    FontFile file;
    std::unique_ptr<FontFace> face;
    if (findFontFile(font, file)) {
        face = FontFace::open(file.path, file.index);
        // A font file that is there but cannot be mapped: the address space
        // is used up.
        if (!face && QFileInfo(QFile::decodeName(file.path)).isReadable())
            throw Error(ErrorKind::NotEnoughMemory);
    }
    // The same face as Qt's, not one that only shares its name.
    if (face && face->table("head") != head)
        face.reset();
    if (!face)
        throw Error(ErrorKind::FontCannotBeEmbedded,
                    {QStringLiteral("%1 %2").arg(font.familyName(), font.styleName())});
    if (prepared_ && face->outlines() == FontFace::Outlines::TrueType) {
        const std::size_t needed = face->preparationSize();
        if (addressSpaceRoom().value_or(needed) >= needed)
            face->prepareForSubsetting();
    }
    return face;
}

} // namespace pdf
