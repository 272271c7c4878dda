#include "FontFace.h"

#include "PdfErrors.h"

#include "platform/AddressSpace.h"

#include <QFile>
#include <QFileInfo>
#include <QRawFont>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <atomic>
#include <map>
#include <mutex>

namespace pdf {

namespace {

constexpr hb_tag_t cffTable = HB_TAG('C', 'F', 'F', ' ');

// Tables a PDF reader does not read from an embedded font: shaping, vertical
// metrics, names, and the character map (the document's own codes replace it).
constexpr hb_tag_t tablesNotEmbedded[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('v', 'h', 'e', 'a'),
    HB_TAG('v', 'm', 't', 'x'), HB_TAG('V', 'O', 'R', 'G'), HB_TAG('n', 'a', 'm', 'e'),
    HB_TAG('p', 'o', 's', 't'), HB_TAG('k', 'e', 'r', 'n'), HB_TAG('h', 'd', 'm', 'x'),
    HB_TAG('L', 'T', 'S', 'H'), HB_TAG('V', 'D', 'M', 'X'), HB_TAG('D', 'S', 'I', 'G'),
};

template<typename T, void (*destroy)(T *)>
struct HbDeleter {
    void operator()(T *object) const { destroy(object); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using FacePtr = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using FontPtr = std::unique_ptr<hb_font_t, HbDeleter<hb_font_t, hb_font_destroy>>;
using SubsetInputPtr =
    std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;
using SubsetPlanPtr =
    std::unique_ptr<hb_subset_plan_t, HbDeleter<hb_subset_plan_t, hb_subset_plan_destroy>>;

QByteArray blobBytes(hb_blob_t *blob)
{
    unsigned int length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    return QByteArray(data, qsizetype(length));
}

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
        throwOutOfMemory();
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

// Each glyph's CID, by glyph id, as FreeType reads it from the CFF charset of
// the face in `file`; none when the face is not keyed by CID.
std::vector<quint16> cidsOfGlyphs(hb_blob_t *file, int index)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throwOutOfMemory();
    const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> libraryOwner(library, FT_Done_FreeType);
    unsigned int length = 0;
    const char *data = hb_blob_get_data(file, &length);
    FT_Face face = nullptr;
    const FT_Error opened = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(data), FT_Long(length), index, &face);
    if (opened == FT_Err_Out_Of_Memory)
        throwOutOfMemory();
    if (opened != 0)
        return {};
    const std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> faceOwner(face, FT_Done_Face);
    FT_Bool cidKeyed = false;
    if (FT_Get_CID_Is_Internally_CID_Keyed(face, &cidKeyed) != 0 || !cidKeyed)
        return {};
    std::vector<quint16> cids(size_t(face->num_glyphs));
    for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph) {
        FT_UInt cid = 0;
        if (FT_Get_CID_From_Glyph_Index(face, FT_UInt(glyph), &cid) != 0 || cid > 0xFFFF)
            return {};
        cids[size_t(glyph)] = quint16(cid);
    }
    return cids;
}

// The tables of `face` other than `kept`.
std::vector<hb_tag_t> tablesOtherThan(hb_face_t *face, hb_tag_t kept)
{
    std::vector<hb_tag_t> tables(hb_face_get_table_tags(face, 0, nullptr, nullptr));
    unsigned int count = unsigned(tables.size());
    hb_face_get_table_tags(face, 0, &count, tables.data());
    tables.resize(count);
    std::erase(tables, kept);
    return tables;
}

std::mutex facesMutex;

} // namespace

struct FontFace::Backend {
    BlobPtr file;
    int index = 0; // of the face in the file
    FacePtr face;
    FontPtr font; // at the face's units per em
    unsigned int unitsPerEm = 1000;

    // Tables the subset leaves out: for a CFF face all but the CFF table,
    // which is all that is embedded (and subsetting the others costs three
    // times as much).
    std::vector<hb_tag_t> tablesDropped;

    // Subsetting a TrueType face starts by reading the whole face, which
    // costs many times what the glyphs of one document do. A TrueType face
    // subset more than a few times (a batch) is read once into HarfBuzz's
    // subsetting accelerator, which costs about fifty plain subsets and
    // twice the face's size in memory, and subset from that; a single run,
    // with its warm-up, does not pay for it. When there is no room for it
    // under an address-space limit, or it fails, the face is subset plainly
    // for the rest of the run. A CFF face is never prepared: for Noto Serif
    // CJK SC it takes 450 MB and many seconds to save a few milliseconds
    // a subset.
    static constexpr int subsetsBeforeAccelerating = 8;
    bool accelerable = false;
    std::atomic<int> subsets = 0;
    std::once_flag accelerating;
    FacePtr accelerated;

    hb_face_t *subsetSource()
    {
        if (!accelerable || subsets.fetch_add(1, std::memory_order_relaxed) < subsetsBeforeAccelerating)
            return face.get();
        std::call_once(accelerating, [this] {
            const std::size_t needed = std::size_t(hb_blob_get_length(file.get())) * 2;
            if (addressSpaceRoom().value_or(needed) < needed)
                return;
            FacePtr preprocessed(hb_subset_preprocess(face.get()));
            if (hb_face_get_glyph_count(preprocessed.get()) > 0)
                accelerated = std::move(preprocessed);
        });
        return accelerated ? accelerated.get() : face.get();
    }
};

FontFace::FontFace(std::unique_ptr<Backend> backend) : backend_(std::move(backend))
{
    hb_face_t *face = backend_->face.get();
    hb_font_t *font = backend_->font.get();
    char name[128];
    unsigned int nameLength = sizeof name;
    if (hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &nameLength, name))
        postScriptName_ = QByteArray(name, nameLength);
    // A name goes into the PDF as a name object: keep what needs no escaping.
    postScriptName_.removeIf([](char c) { return c <= ' ' || c > '~' || QByteArray("()<>[]{}/%#").contains(c); });
    if (postScriptName_.isEmpty())
        postScriptName_ = "Font";

    BlobPtr cff(hb_face_reference_table(face, cffTable));
    outlines_ = hb_blob_get_length(cff.get()) > 0 ? Outlines::Cff : Outlines::TrueType;
    backend_->tablesDropped = outlines_ == Outlines::Cff ? tablesOtherThan(face, cffTable)
                                                         : std::vector(std::begin(tablesNotEmbedded), std::end(tablesNotEmbedded));
    backend_->accelerable = outlines_ == Outlines::TrueType;
    // A CFF font embedded for PDF draws its glyphs by CID: a face without
    // them, or whose glyph count FreeType does not agree with, cannot be
    // drawn from.
    if (outlines_ == Outlines::Cff) {
        cidOfGlyph_ = cidsOfGlyphs(backend_->file.get(), backend_->index);
        if (cidOfGlyph_.size() != hb_face_get_glyph_count(face))
            throwCannotEmbed(QStringLiteral("%1, whose glyphs have no CIDs,").arg(QString::fromLatin1(postScriptName_)));
    }
    weight_ = int(hb_style_get_value(font, HB_STYLE_TAG_WEIGHT));

    const double perThousand = 1000.0 / backend_->unitsPerEm;
    hb_position_t value = 0;
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value))
        ascent_ = value * perThousand;
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value))
        descent_ = value * perThousand;
    capHeight_ = hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_CAP_HEIGHT, &value) && value > 0
        ? value * perThousand
        : ascent_;
}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::open(const QByteArray &file, int index)
{
    auto backend = std::make_unique<Backend>();
    backend->file.reset(hb_blob_create_from_file_or_fail(file.constData()));
    if (!backend->file)
        return nullptr;
    backend->index = index;
    backend->face.reset(hb_face_create(backend->file.get(), unsigned(index)));
    if (hb_face_get_glyph_count(backend->face.get()) == 0)
        return nullptr;
    backend->unitsPerEm = hb_face_get_upem(backend->face.get());
    backend->font.reset(hb_font_create(backend->face.get()));
    hb_font_make_immutable(backend->font.get());
    return std::unique_ptr<FontFace>(new FontFace(std::move(backend)));
}

const FontFace &FontFace::of(const QRawFont &font)
{
    // With no face installed at all Qt draws boxes of a font of no file, whose
    // family it cannot even name.
    const QByteArray head = font.fontTable("head");
    if (head.isEmpty())
        throwCannotEmbed(QStringLiteral("of no installed face"));
    const QString key = font.familyName() + QLatin1Char('\n') + font.styleName();
    static std::map<QString, std::unique_ptr<FontFace>> faces;
    std::lock_guard lock(facesMutex);
    auto known = faces.find(key);
    if (known != faces.end())
        return *known->second;

    FontFile file;
    std::unique_ptr<FontFace> face;
    if (findFontFile(font, file)) {
        face = open(file.path, file.index);
        // A font file that is there but cannot be mapped: the address space
        // is used up.
        if (!face && QFileInfo(QFile::decodeName(file.path)).isReadable())
            throwOutOfMemory();
    }
    // The same face as Qt's, not one that only shares its name.
    if (face) {
        BlobPtr faceHead(hb_face_reference_table(face->backend_->face.get(), HB_TAG('h', 'e', 'a', 'd')));
        if (blobBytes(faceHead.get()) != head)
            face.reset();
    }
    if (!face)
        throwCannotEmbed(QStringLiteral("%1 %2").arg(font.familyName(), font.styleName()));
    return *faces.emplace(key, std::move(face)).first->second;
}

double FontFace::advance(quint32 glyph) const
{
    return hb_font_get_glyph_h_advance(backend_->font.get(), glyph) * 1000.0 / backend_->unitsPerEm;
}

quint32 FontFace::glyphOf(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(backend_->font.get(), character, &glyph) ? glyph : 0;
}

quint32 FontFace::code(quint32 glyph) const
{
    if (outlines_ == Outlines::TrueType)
        return glyph;
    return glyph < cidOfGlyph_.size() ? cidOfGlyph_[glyph] : 0;
}

FontFace::Subset FontFace::subset(const std::vector<quint32> &glyphs) const
{
    SubsetInputPtr input(hb_subset_input_create_or_fail());
    if (!input)
        throwOutOfMemory();
    hb_set_t *glyphSet = hb_subset_input_glyph_set(input.get());
    for (const quint32 glyph : glyphs)
        hb_set_add(glyphSet, glyph);
    hb_set_t *dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t table : backend_->tablesDropped)
        hb_set_add(dropped, table);
    if (!hb_set_allocation_successful(glyphSet) || !hb_set_allocation_successful(dropped))
        throwOutOfMemory();

    SubsetPlanPtr plan(hb_subset_plan_create_or_fail(backend_->subsetSource(), input.get()));
    if (!plan)
        throwOutOfMemory();
    Subset subset;
    if (outlines_ == Outlines::TrueType) {
        const hb_map_t *newGlyphOf = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
        subset.newGlyphs.reserve(glyphs.size());
        for (const quint32 glyph : glyphs) {
            const hb_codepoint_t newGlyph = hb_map_get(newGlyphOf, glyph);
            if (newGlyph == HB_MAP_VALUE_INVALID)
                throwCannotEmbed(QString::fromLatin1(postScriptName_));
            subset.newGlyphs.push_back(newGlyph);
        }
    }
    FacePtr subsetFace(hb_subset_plan_execute_or_fail(plan.get()));
    if (!subsetFace)
        throwOutOfMemory();
    BlobPtr program(outlines_ == Outlines::Cff ? hb_face_reference_table(subsetFace.get(), cffTable)
                                               : hb_face_reference_blob(subsetFace.get()));
    subset.program = blobBytes(program.get());
    if (subset.program.isEmpty())
        throwOutOfMemory();
    return subset;
}

} // namespace pdf
