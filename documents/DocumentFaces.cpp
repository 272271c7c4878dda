#include "documents/DocumentFaces.h"

#include "errors/Error.h"

#include <fontconfig/fontconfig.h>

#include <new>

namespace {

// Latin letters in "AR PL SungtiL GB" are half-width like those of the Song
// face the documents were designed with; it covers GB 2312. Characters beyond
// it come from the Noto face, which Qt's font merging picks per character.
const QString templateFace = QStringLiteral("宋体");
const QStringList templateFaceStandIns = {QStringLiteral("AR PL SungtiL GB"),
                                          QStringLiteral("Noto Serif CJK SC")};

// Asked of fontconfig, which Qt's font database is read from: a face answers
// to each of its family names, the English one under a Chinese locale too, and
// the answer does not depend on which faces Qt has loaded so far.
bool isInstalled(const QString &family)
{
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *faces = nullptr;
    if (pattern && properties && FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData())))
        faces = FcFontList(nullptr, pattern, properties);
    const bool installed = faces && faces->nfont > 0;
    if (faces)
        FcFontSetDestroy(faces);
    if (properties)
        FcObjectSetDestroy(properties);
    if (pattern)
        FcPatternDestroy(pattern);
    if (!faces)
        throw std::bad_alloc();
    return installed;
}

} // namespace

QFont documentFont(const report::FontSpec &spec)
{
    QFont font;
    font.setFamilies(spec.family == templateFace ? templateFaceStandIns : QStringList{spec.family});
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    return font;
}

QStringList missingDocumentFaces()
{
    QStringList missing;
    for (const QString &face : templateFaceStandIns) {
        if (!isInstalled(face))
            missing.append(face);
    }
    return missing;
}

void requireDocumentFaces()
{
    if (const QStringList missing = missingDocumentFaces(); !missing.isEmpty())
        throw Error(ErrorKind::FacesNotInstalled, {missing.join(QStringLiteral(", "))});
}
