#include "ProgramRun.h"

#include "errors/Error.h"
#include "EmbeddedFont.h"
#include "FaceCache.h"
#include "FontFace.h"

#include <QFile>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include FT_TRUETYPE_TABLES_H

#include <hb-subset.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using pdf::FontFace;

namespace {

struct FontFile {
    QByteArray path;
    int index;
};

FontFile fontFile(const QString &pattern)
{
    const QStringList found = outputOf(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}\n%{index}"), pattern})
                                  .split('\n');
    return {found.value(0).toUtf8(), found.value(1).toInt()};
}

class FreeType : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library), 0); }
    void TearDown() override { FT_Done_FreeType(library); }

    // Each glyph's CID, by glyph id.
    std::vector<FT_UInt> cids(FT_Face face)
    {
        std::vector<FT_UInt> result;
        for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph) {
            FT_UInt cid = 0;
            if (FT_Get_CID_From_Glyph_Index(face, FT_UInt(glyph), &cid) != 0)
                break;
            result.push_back(cid);
        }
        return result;
    }

    FT_Library library = nullptr;
};

} // namespace

// A CFF face draws each glyph by the CID its charset gives it.
TEST_F(FreeType, CffFaceCodesAreTheCidsOfItsCharset)
{
    for (const QString &pattern : {QStringLiteral("Noto Serif CJK SC:style=Regular"),
                                  QStringLiteral("Noto Serif CJK SC:style=Bold")}) {
        SCOPED_TRACE(pattern.toStdString());
        const FontFile file = fontFile(pattern);
        const std::unique_ptr<FontFace> noto = FontFace::open(file.path, file.index);
        ASSERT_TRUE(noto);
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.path.constData(), file.index, &face), 0) << file.path.constData();
        const std::vector<FT_UInt> cidOfGlyph = cids(face);
        EXPECT_EQ(qsizetype(cidOfGlyph.size()), qsizetype(face->num_glyphs));
        for (size_t glyph = 0; glyph < cidOfGlyph.size(); ++glyph)
            ASSERT_EQ(noto->code(quint32(glyph)), cidOfGlyph[glyph]) << glyph;
        FT_Done_Face(face);
    }
}

// A subset of Noto numbers its glyphs anew but keeps their CIDs: a face whose
// CIDs are not its glyph ids, drawn by its CIDs.
TEST_F(FreeType, CffFaceWhoseCidsAreNotItsGlyphIdsIsDrawnByCid)
{
    const FontFile file = fontFile(QStringLiteral("Noto Serif CJK SC:style=Regular"));
    const std::unique_ptr<FontFace> noto = FontFace::open(file.path, file.index);
    ASSERT_TRUE(noto);
    const std::u32string characters = U"A喆𠮷";

    hb_blob_t *blob = hb_blob_create_from_file_or_fail(file.path.constData());
    hb_face_t *source = hb_face_create(blob, unsigned(file.index));
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    for (const char32_t character : characters)
        hb_set_add(hb_subset_input_unicode_set(input), character);
    hb_face_t *subset = hb_subset_or_fail(source, input);
    ASSERT_TRUE(subset);
    hb_blob_t *subsetFile = hb_face_reference_blob(subset);
    unsigned int length = 0;
    const char *data = hb_blob_get_data(subsetFile, &length);
    QTemporaryDir dir;
    QFile fontFile(dir.filePath(QStringLiteral("renumbered.otf")));
    ASSERT_TRUE(fontFile.open(QIODevice::WriteOnly) && fontFile.write(data, length) == qint64(length));
    fontFile.close();
    for (hb_blob_t *b : {subsetFile, blob})
        hb_blob_destroy(b);
    hb_face_destroy(subset);
    hb_face_destroy(source);
    hb_subset_input_destroy(input);

    const std::unique_ptr<FontFace> renumbered = FontFace::open(QFile::encodeName(fontFile.fileName()), 0);
    ASSERT_TRUE(renumbered);
    ASSERT_EQ(renumbered->outlines(), FontFace::Outlines::Cff);
    std::map<quint32, std::u32string> charactersOfGlyph{{0, {}}};
    for (const char32_t character : characters) {
        const quint32 glyph = renumbered->glyphOf(character);
        ASSERT_NE(glyph, 0u);
        // Noto's CIDs are its glyph ids.
        EXPECT_NE(glyph, noto->glyphOf(character));
        EXPECT_EQ(renumbered->code(glyph), noto->glyphOf(character));
        charactersOfGlyph.emplace(glyph, std::u32string(1, character));
    }
    // Widths go by code too.
    pdf::Compressor compressor(pdf::Compression::Fast);
    const pdf::EmbeddedFont font = pdf::embeddedFont(*renumbered, charactersOfGlyph, compressor);
    const quint32 code = noto->glyphOf(U'喆');
    EXPECT_TRUE(std::any_of(font.advanceOfCode.begin(), font.advanceOfCode.end(),
                            [code](const auto &advance) { return advance.first == code; }));
}

// The descriptor says what the face's tables say, as FreeType reads them: its
// box, ascent, descent and cap height (the OS/2 table's, else the top of the
// H), its angle, and flags of its kind; its stems estimated from its weight.
TEST_F(FreeType, FontDescriptorTellsWhatTheFaceSays)
{
    constexpr int FixedPitch = 1, Serif = 2, Symbolic = 4, Italic = 64;
    const struct {
        const char *pattern;
        int flags;
        double italicAngle;
        double stemV;
    } cases[] = {
        // Classed as a sans serif in its OS/2 table.
        {"AR PL SungtiL GB", Symbolic, 0, 95.4},
        // Of no class, and of serifs by its PANOSE numbers.
        {"Noto Serif CJK SC:style=Regular", Serif | Symbolic, 0, 95.4},
        {"Noto Serif CJK SC:style=Bold", Serif | Symbolic, 0, 168.6},
        {"DejaVu Serif", Serif | Symbolic, 0, 95.4},
        {"DejaVu Sans Mono", FixedPitch | Symbolic, 0, 95.4},
        {"DejaVu Sans:style=Oblique", Symbolic | Italic, -11, 95.4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        const FontFile file = fontFile(QString::fromLatin1(c.pattern));
        const std::unique_ptr<FontFace> face = FontFace::open(file.path, file.index);
        ASSERT_TRUE(face);
        const pdf::FontDescriptor &descriptor = face->descriptor();
        EXPECT_EQ(descriptor.flags, c.flags);
        EXPECT_EQ(descriptor.italicAngle, c.italicAngle);
        EXPECT_NEAR(descriptor.stemV, c.stemV, 1e-9);

        FT_Face ft = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.path.constData(), file.index, &ft), 0);
        const double perThousand = 1000.0 / ft->units_per_EM;
        const std::array<double, 4> box = {ft->bbox.xMin * perThousand, ft->bbox.yMin * perThousand,
                                           ft->bbox.xMax * perThousand, ft->bbox.yMax * perThousand};
        EXPECT_EQ(descriptor.boundingBox, box);
        EXPECT_DOUBLE_EQ(descriptor.ascent, ft->ascender * perThousand);
        EXPECT_DOUBLE_EQ(descriptor.descent, ft->descender * perThousand);
        const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        ASSERT_TRUE(os2);
        double capHeight = os2->version >= 2 ? os2->sCapHeight : 0;
        if (capHeight == 0) {
            ASSERT_EQ(FT_Load_Char(ft, 'H', FT_LOAD_NO_SCALE), 0);
            capHeight = double(ft->glyph->metrics.horiBearingY);
        }
        EXPECT_DOUBLE_EQ(descriptor.capHeight, capHeight * perThousand);
        FT_Done_Face(ft);
    }
}

// A CFF face keyed by glyph names has no CIDs to draw by: it is refused, never
// drawn by glyph ids in their place.
TEST(FontFace, CffFaceWithoutCidsIsRefused)
{
    const FontFile file = fontFile(QStringLiteral("C059:style=Bold"));
    ASSERT_TRUE(file.path.endsWith(".otf")) << file.path.constData();
    try {
        FontFace::open(file.path, file.index);
        FAIL() << "opened a CFF face without CIDs";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot build the PDF document: the font C059-Bold, whose glyphs "
                                                  "have no CIDs, cannot be embedded"));
    }
}

// The subset keeps each glyph under its CID, however it renumbers them.
TEST_F(FreeType, CffSubsetKeepsTheCidsOfTheGlyphsAskedFor)
{
    const FontFile file = fontFile(QStringLiteral("Noto Serif CJK SC:style=Bold"));
    const std::unique_ptr<FontFace> noto = FontFace::open(file.path, file.index);
    ASSERT_TRUE(noto);
    ASSERT_EQ(noto->outlines(), FontFace::Outlines::Cff);
    const std::vector<quint32> glyphs = {0, noto->glyphOf(U'A'), noto->glyphOf(U'喆'), noto->glyphOf(U'𠮷')};
    const QByteArray cff = noto->subset(glyphs).program;

    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(cff.constData()), cff.size(), 0, &face), 0);
    std::set<FT_UInt> kept;
    for (FT_UInt glyph = 0; glyph < FT_UInt(face->num_glyphs); ++glyph) {
        FT_UInt cid = 0;
        if (FT_Get_CID_From_Glyph_Index(face, glyph, &cid) != 0 || (glyph != 0 && cid == 0))
            break;
        kept.insert(cid);
    }
    EXPECT_EQ(kept, std::set<FT_UInt>(glyphs.begin(), glyphs.end()));
    FT_Done_Face(face);
}

// A face Qt draws with that is no file of the system (here: loaded from memory)
// cannot be embedded as it was drawn; the document fails rather than printing
// another face's glyphs.
TEST(FaceCache, FaceWithoutItsFileIsRefused)
{
    const FontFile file = fontFile(QStringLiteral("AR PL SungtiL GB"));
    const std::unique_ptr<FontFace> sungti = FontFace::open(file.path, file.index);
    ASSERT_TRUE(sungti);
    const QRawFont copy(sungti->subset({0, sungti->glyphOf(U'A')}).program, 12);
    ASSERT_TRUE(copy.isValid());
    try {
        pdf::FaceCache(false).of(copy);
        FAIL() << "embedded a face that is not the one drawn";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("cannot be embedded"))) << error.what();
    }
}

// A batch's writer subsets from faces prepared for fast subsetting, a single
// run's from the plain faces: the same glyphs must give the same font program
// either way, or a document would not have the same bytes in both modes.
TEST(FontFace, PreparedAndPlainFaceGiveTheSameSubsets)
{
    const FontFile file = fontFile(QStringLiteral("AR PL SungtiL GB"));
    const std::unique_ptr<FontFace> plain = FontFace::open(file.path, file.index);
    const std::unique_ptr<FontFace> prepared = FontFace::open(file.path, file.index);
    ASSERT_TRUE(plain && prepared);
    ASSERT_TRUE(prepared->prepareForSubsetting());

    const auto glyphsOf = [&plain](const std::u32string &characters) {
        std::set<quint32> glyphs{0};
        for (const char32_t character : characters)
            glyphs.insert(plain->glyphOf(character));
        return std::vector<quint32>(glyphs.begin(), glyphs.end());
    };
    // Characters from all over the face's CJK block.
    std::u32string spread;
    for (char32_t character = U'\u4E00'; character <= U'\u9FA5'; character += 97)
        spread += character;
    const std::vector<quint32> cases[] = {
        {0},
        glyphsOf(U"0123456789"),
        glyphsOf(U"汐岚明川基金管理有限公司 对账单 账号：123456789012 Fund A-1 (USD) 98.76%"),
        glyphsOf(spread),
    };
    for (const std::vector<quint32> &glyphs : cases) {
        SCOPED_TRACE(std::to_string(glyphs.size()) + " glyphs");
        const FontFace::Subset fromPlain = plain->subset(glyphs);
        const FontFace::Subset fromPrepared = prepared->subset(glyphs);
        EXPECT_EQ(fromPrepared.newGlyphs, fromPlain.newGlyphs);
        EXPECT_TRUE(fromPrepared.program == fromPlain.program);
    }
}
