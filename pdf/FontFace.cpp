/*
 * Wraps one face of a font file for PDF embedding. open() maps the file into a HarfBuzz blob and
 * builds the face and an immutable font at the face's units per em. The constructor then reads,
 * once, the PostScript name, the outline kind, the CIDs, the weight and the descriptor. After
 * that, every query and subset() only reads the Backend, so threads can share the face.
 * prepareForSubsetting() swaps in HarfBuzz's preprocessed face as the subset source and must come
 * before sharing. For a CFF face, the glyph-to-CID table comes from FreeType, since subsets are
 * made by glyph id while the document draws by CID.
 */
#include "FontFace.h"

#include "errors/Error.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>


namespace pdf {

namespace {

// Only whether this table is present and non-empty decides Outlines::Cff; a face without it is
// treated as TrueType.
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

// Lets std::unique_ptr free each HarfBuzz object with its matching destroy function, so every
// early return and throw below releases what was made.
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

// Copies the bytes, so the result outlives the blob; a blob of no data gives an empty array.
QByteArray blobBytes(hb_blob_t *blob)
{
    unsigned int length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    return QByteArray(data, qsizetype(length));
}

// Each glyph's CID, by glyph id, as FreeType reads it from the CFF charset of
// the face in `file`; none when the face is not keyed by CID.
std::vector<quint16> cidsOfGlyphs(hb_blob_t *file, int index)
{
    // Each call makes a FreeType library of its own, so no FreeType state is shared between calls.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw Error(ErrorKind::NotEnoughMemory);
    const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> libraryOwner(library, FT_Done_FreeType);
    unsigned int length = 0;
    const char *data = hb_blob_get_data(file, &length);
    FT_Face face = nullptr;
    const FT_Error opened = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(data), FT_Long(length), index, &face);
    // Only running out of memory throws; any other failure to open gives no CIDs, which the
    // constructor then rejects because the count does not match.
    if (opened == FT_Err_Out_Of_Memory)
        throw Error(ErrorKind::NotEnoughMemory);
    if (opened != 0)
        return {};
    // Declared after libraryOwner, so on every return the face is done before its library.
    const std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> faceOwner(face, FT_Done_Face);
    FT_Bool cidKeyed = false;
    // A CFF face keyed by glyph names rather than CIDs also gives none.
    if (FT_Get_CID_Is_Internally_CID_Keyed(face, &cidKeyed) != 0 || !cidKeyed)
        return {};
    std::vector<quint16> cids(size_t(face->num_glyphs));
    for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph) {
        FT_UInt cid = 0;
        // A single CID that does not fit the two-byte code voids the whole table rather than
        // leaving a hole in it.
        if (FT_Get_CID_From_Glyph_Index(face, FT_UInt(glyph), &cid) != 0 || cid > 0xFFFF)
            return {};
        cids[size_t(glyph)] = quint16(cid);
    }
    return cids;
}

// The tables of `face` other than `kept`.
std::vector<hb_tag_t> tablesOtherThan(hb_face_t *face, hb_tag_t kept)
{
    // The first call, given no room, only returns the total count; the second fills the vector and
    // sets count to the tags actually written.
    std::vector<hb_tag_t> tables(hb_face_get_table_tags(face, 0, nullptr, nullptr));
    unsigned int count = unsigned(tables.size());
    hb_face_get_table_tags(face, 0, &count, tables.data());
    tables.resize(count);
    std::erase(tables, kept);
    return tables;
}

} // namespace

struct FontFace::Backend {
    BlobPtr file;
    int index = 0; // of the face in the file
    FacePtr face;
    FontPtr font; // at the face's units per em
    // Set by open() from the face; advance() divides by it.
    unsigned int unitsPerEm = 1000;

    // Tables the subset leaves out: for a CFF face all but the CFF table,
    // which is all that is embedded (and subsetting the others costs three
    // times as much).
    std::vector<hb_tag_t> tablesDropped;

    // HarfBuzz's subsetting accelerator of the face, when it is prepared.
    FacePtr prepared;

    // The face subset() plans from: the preprocessed one once prepareForSubsetting() has
    // succeeded.
    hb_face_t *subsetSource() const { return prepared ? prepared.get() : face.get(); }
};

FontFace::FontFace(std::unique_ptr<Backend> backend) : backend_(std::move(backend))
{
    hb_face_t *face = backend_->face.get();
    hb_font_t *font = backend_->font.get();
    char name[128];
    unsigned int nameLength = sizeof name;
    if (hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &nameLength, name))
        postScriptName_ = QByteArray(name, nameLength);
    // Falls back to "Font" when the face has no PostScript name or an empty one.
    if (postScriptName_.isEmpty())
        postScriptName_ = "Font";

    BlobPtr cff(hb_face_reference_table(face, cffTable));
    outlines_ = hb_blob_get_length(cff.get()) > 0 ? Outlines::Cff : Outlines::TrueType;
    // CFF: every table but CFF is dropped, since only that table is embedded. TrueType: only the
    // fixed list of tables a reader ignores is dropped.
    backend_->tablesDropped = outlines_ == Outlines::Cff ? tablesOtherThan(face, cffTable)
                                                         : std::vector(std::begin(tablesNotEmbedded), std::end(tablesNotEmbedded));
    // A CFF font embedded for PDF draws its glyphs by CID: a face without
    // them, or whose glyph count FreeType does not agree with, cannot be
    // drawn from.
    if (outlines_ == Outlines::Cff) {
        cidOfGlyph_ = cidsOfGlyphs(backend_->file.get(), backend_->index);
        // cidsOfGlyphs returns an empty vector on any failure, and open() has already rejected a
        // face of no glyphs, so every failure also fails this check.
        if (cidOfGlyph_.size() != hb_face_get_glyph_count(face))
            throw Error(ErrorKind::FontCannotBeEmbedded,
                        {QStringLiteral("%1, whose glyphs have no CIDs,").arg(QString::fromLatin1(postScriptName_))});
    }
    // isBold() compares this with 600.
    weight_ = int(hb_style_get_value(font, HB_STYLE_TAG_WEIGHT));
    descriptor_ = describedFace(font);
}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::open(const QByteArray &file, int index)
{
    auto backend = std::make_unique<Backend>();
    backend->file.reset(hb_blob_create_from_file_or_fail(file.constData()));
    if (!backend->file)
        return nullptr;
    backend->index = index;
    // hb_face_create gives an empty face rather than null for an unreadable file or index, so the
    // glyph count of zero below is what catches it.
    backend->face.reset(hb_face_create(backend->file.get(), unsigned(index)));
    if (hb_face_get_glyph_count(backend->face.get()) == 0)
        return nullptr;
    backend->unitsPerEm = hb_face_get_upem(backend->face.get());
    backend->font.reset(hb_font_create(backend->face.get()));
    // Made immutable so that threads sharing the face can query it concurrently.
    hb_font_make_immutable(backend->font.get());
    return std::unique_ptr<FontFace>(new FontFace(std::move(backend)));
}

double FontFace::advance(quint32 glyph) const
{
    // Scales from font units: an advance of 1024 at 2048 units per em gives 500.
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
    // A glyph id past the CID table maps to CID 0.
    return glyph < cidOfGlyph_.size() ? cidOfGlyph_[glyph] : 0;
}

FontFace::Subset FontFace::subset(const std::vector<quint32> &glyphs) const
{
    SubsetInputPtr input(hb_subset_input_create_or_fail());
    if (!input)
        throw Error(ErrorKind::NotEnoughMemory);
    // HarfBuzz may add glyphs that these reference, such as the parts of composites, which is why
    // the new ids are read back from the plan below.
    hb_set_t *glyphSet = hb_subset_input_glyph_set(input.get());
    for (const quint32 glyph : glyphs)
        hb_set_add(glyphSet, glyph);
    // Tables in this set are left out of the subset font.
    hb_set_t *dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t table : backend_->tablesDropped)
        hb_set_add(dropped, table);
    // hb_set_add reports no error itself; a failed allocation shows only in these flags.
    if (!hb_set_allocation_successful(glyphSet) || !hb_set_allocation_successful(dropped))
        throw Error(ErrorKind::NotEnoughMemory);

    SubsetPlanPtr plan(hb_subset_plan_create_or_fail(backend_->subsetSource(), input.get()));
    if (!plan)
        throw Error(ErrorKind::NotEnoughMemory);
    Subset subset;
    // The mapping is read from the plan before it runs. A glyph asked for that the plan does not
    // carry could not be drawn, so the whole subset fails.
    if (outlines_ == Outlines::TrueType) {
        const hb_map_t *newGlyphOf = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
        subset.newGlyphs.reserve(glyphs.size());
        for (const quint32 glyph : glyphs) {
            const hb_codepoint_t newGlyph = hb_map_get(newGlyphOf, glyph);
            if (newGlyph == HB_MAP_VALUE_INVALID)
                throw Error(ErrorKind::FontCannotBeEmbedded, {QString::fromLatin1(postScriptName_)});
            subset.newGlyphs.push_back(newGlyph);
        }
    }
    FacePtr subsetFace(hb_subset_plan_execute_or_fail(plan.get()));
    if (!subsetFace)
        throw Error(ErrorKind::NotEnoughMemory);
    // The CFF program is the bare CFF table of the subset; the TrueType program is the whole
    // subset font file.
    BlobPtr program(outlines_ == Outlines::Cff ? hb_face_reference_table(subsetFace.get(), cffTable)
                                               : hb_face_reference_blob(subsetFace.get()));
    subset.program = blobBytes(program.get());
    // An empty program is taken as an allocation that failed inside HarfBuzz.
    if (subset.program.isEmpty())
        throw Error(ErrorKind::NotEnoughMemory);
    return subset;
}

bool FontFace::prepareForSubsetting()
{
    // A failed preprocess yields a face of no glyphs rather than null; the unused face is then
    // freed, and the original face stays the subset source.
    FacePtr prepared(hb_subset_preprocess(backend_->face.get()));
    if (hb_face_get_glyph_count(prepared.get()) == 0)
        return false;
    backend_->prepared = std::move(prepared);
    return true;
}

std::size_t FontFace::preparationSize() const
{
    // An estimate of twice the file's size, which FaceCache compares with the room left in the
    // address space.
    return std::size_t(hb_blob_get_length(backend_->file.get())) * 2;
}

QByteArray FontFace::table(const char (&tag)[5]) const
{
    // Always read from the face as loaded from the file, never from the prepared one.
    BlobPtr table(hb_face_reference_table(backend_->face.get(), HB_TAG(tag[0], tag[1], tag[2], tag[3])));
    return blobBytes(table.get());
}

} // namespace pdf
