#include "FontDescriptor.h"

#include <QtEndian>

#include <hb-ot.h>
#include <hb.h>

#include <optional>

namespace pdf {

namespace {

// The flags of a font descriptor (ISO 32000-1, table 123).
constexpr int FixedPitch = 1 << 0;
constexpr int Serif = 1 << 1;
constexpr int Symbolic = 1 << 2;
constexpr int Script = 1 << 3;
constexpr int Italic = 1 << 6;

// A table of the face, read where it lies in the font file.
class FaceTable {
public:
    FaceTable(hb_face_t *face, const char (&tag)[5])
        : blob_(hb_face_reference_table(face, HB_TAG(tag[0], tag[1], tag[2], tag[3])))
    {
        data_ = hb_blob_get_data(blob_, &length_);
    }
    ~FaceTable() { hb_blob_destroy(blob_); }
    FaceTable(const FaceTable &) = delete;
    FaceTable &operator=(const FaceTable &) = delete;

    // The big-endian field at `offset`; 0 when the table is missing or too
    // short to hold it (an OS/2 table of an early version).
    template<typename Field>
    Field at(unsigned int offset) const
    {
        return offset + sizeof(Field) <= length_ ? qFromBigEndian<Field>(data_ + offset) : Field(0);
    }

private:
    hb_blob_t *blob_;
    const char *data_ = nullptr;
    unsigned int length_ = 0;
};

// Symbolic always: the document draws the glyphs by code through
// Identity-H, never through a standard Latin encoding. Serif as the OS/2
// family class has it (classes 1 to 5 and 7), or, for a face of no class,
// its PANOSE serif style (2 to 10 of a Latin text face, kind 2).
int flagsOf(const FaceTable &head, const FaceTable &post, const FaceTable &os2)
{
    int flags = Symbolic;
    if (post.at<quint32>(12) != 0) // isFixedPitch
        flags |= FixedPitch;
    const int familyClass = os2.at<qint16>(30) >> 8;
    const int panoseKind = os2.at<quint8>(32);
    const int panoseSerifStyle = os2.at<quint8>(33);
    const bool serifs = familyClass == 0 ? panoseKind == 2 && panoseSerifStyle >= 2 && panoseSerifStyle <= 10
                                         : (familyClass >= 1 && familyClass <= 5) || familyClass == 7;
    if (serifs)
        flags |= Serif;
    if (familyClass == 10)
        flags |= Script;
    if ((head.at<quint16>(44) & 0x2) != 0 || (os2.at<quint16>(62) & 0x1) != 0) // macStyle, fsSelection
        flags |= Italic;
    return flags;
}

// The top of the capital H, for a face whose OS/2 table is too old to say
// its cap height; none when it has no H.
std::optional<hb_position_t> heightOfH(hb_font_t *font)
{
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    if (!hb_font_get_nominal_glyph(font, U'H', &glyph) || !hb_font_get_glyph_extents(font, glyph, &extents)
        || extents.y_bearing <= 0)
        return std::nullopt;
    return extents.y_bearing;
}

} // namespace

FontDescriptor describedFace(hb_font_t *font)
{
    hb_face_t *face = hb_font_get_face(font);
    const FaceTable head(face, "head");
    const FaceTable post(face, "post");
    const FaceTable os2(face, "OS/2");
    const double perThousand = 1000.0 / hb_face_get_upem(face);

    FontDescriptor descriptor;
    descriptor.flags = flagsOf(head, post, os2);
    // xMin, yMin, xMax, yMax of all glyphs.
    descriptor.boundingBox = {head.at<qint16>(36) * perThousand, head.at<qint16>(38) * perThousand,
                              head.at<qint16>(40) * perThousand, head.at<qint16>(42) * perThousand};
    descriptor.italicAngle = post.at<qint32>(4) / 65536.0; // 16.16 fixed point
    hb_position_t value = 0;
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value))
        descriptor.ascent = value * perThousand;
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value))
        descriptor.descent = value * perThousand;
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_CAP_HEIGHT, &value) && value > 0)
        descriptor.capHeight = value * perThousand;
    else if (const std::optional<hb_position_t> height = heightOfH(font))
        descriptor.capHeight = *height * perThousand;
    else
        descriptor.capHeight = descriptor.ascent;
    // No face says how thick its vertical stems are: estimated from its
    // weight class, linearly from 10 at the thinnest (50) to about 230 at the
    // boldest (950): 95 for a regular face, 169 for a bold one.
    descriptor.stemV = 10 + 0.244 * (hb_style_get_value(font, HB_STYLE_TAG_WEIGHT) - 50);
    return descriptor;
}

} // namespace pdf
