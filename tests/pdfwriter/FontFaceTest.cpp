/*
 * Uses FreeType and fc-match to check what the PDF writer relies on in its fonts. The CJK serif
 * faces must number their glyphs by CID, and a CFF subset must keep the CIDs of the glyphs asked
 * for. FontFace::of must throw an Exception for a face loaded from memory. The FreeType fixture
 * opens a library for each test and frees it afterwards; fontFile finds a face's file and index
 * from a pattern.
 */
#include "ProgramRun.h"

#include "platform/Exception.h"
#include "platform/quickreport/output/pdf/FontFace.h"

#include <QRawFont>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H

#include <set>

using qr::pdf::FontFace;

namespace {

struct FontFile {
    QByteArray path;
    int index;
};

FontFile fontFile(const QString &pattern)
{
    const QStringList found = outputOf(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}\n%{index}"), pattern})
                                  .split('\n');
    // fc-match prints the file, a newline and the face's index within that file. value() yields an
    // empty path or index 0 when a line is missing.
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
        // The loop stops at the first glyph FreeType gives no CID for. A result shorter than
        // num_glyphs therefore marks a failure, which the test checks.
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

// The writer draws Noto's glyphs by their ids as CIDs: the faces must number
// their glyphs by CID.
TEST_F(FreeType, NotoFacesNumberTheirGlyphsByCid)
{
    for (const QString &pattern : {QStringLiteral("Noto Serif CJK SC:style=Regular"),
                                  QStringLiteral("Noto Serif CJK SC:style=Bold")}) {
        const FontFile file = fontFile(pattern);
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.path.constData(), file.index, &face), 0) << file.path.constData();
        FT_Bool cidKeyed = false;
        EXPECT_EQ(FT_Get_CID_Is_Internally_CID_Keyed(face, &cidKeyed), 0);
        EXPECT_TRUE(cidKeyed);
        const std::vector<FT_UInt> cidOfGlyph = cids(face);
        EXPECT_EQ(qsizetype(cidOfGlyph.size()), qsizetype(face->num_glyphs)) << pattern.toStdString();
        for (size_t glyph = 0; glyph < cidOfGlyph.size(); ++glyph)
            ASSERT_EQ(cidOfGlyph[glyph], glyph) << pattern.toStdString();
        FT_Done_Face(face);
    }
}

// The subset keeps each glyph under its CID, however it renumbers them.
TEST_F(FreeType, CffSubsetKeepsTheCidsOfTheGlyphsAskedFor)
{
    const FontFile file = fontFile(QStringLiteral("Noto Serif CJK SC:style=Bold"));
    const std::unique_ptr<FontFace> noto = FontFace::open(file.path, file.index);
    ASSERT_TRUE(noto);
    ASSERT_EQ(noto->outlines(), FontFace::Outlines::Cff);
    // Glyph 0 and three characters. The full face numbers its glyphs by CID, so these glyph ids
    // are also the CIDs expected back from the subset.
    const std::vector<quint32> glyphs = {0, noto->glyphOf(U'A'), noto->glyphOf(U'喆'), noto->glyphOf(U'𠮷')};
    const QByteArray cff = noto->subset(glyphs).program;

    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(cff.constData()), cff.size(), 0, &face), 0);
    std::set<FT_UInt> kept;
    for (FT_UInt glyph = 0; glyph < FT_UInt(face->num_glyphs); ++glyph) {
        FT_UInt cid = 0;
        // A lookup failure, or a glyph after 0 that reports CID 0, ends the scan, so only the CIDs
        // the subset carries are collected.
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
TEST(FontFace, FaceWithoutItsFileIsRefused)
{
    const FontFile file = fontFile(QStringLiteral("AR PL SungtiL GB"));
    const std::unique_ptr<FontFace> sungti = FontFace::open(file.path, file.index);
    ASSERT_TRUE(sungti);
    // A two-glyph subset of the face, loaded from memory at size 12, so the QRawFont has no file
    // that FontFace could embed.
    const QRawFont copy(sungti->subset({0, sungti->glyphOf(U'A')}).program, 12);
    ASSERT_TRUE(copy.isValid());
    try {
        FontFace::of(copy);
        FAIL() << "embedded a face that is not the one drawn";
    } catch (const Exception &error) {
        // Only the message is checked, by the phrase it must contain.
        EXPECT_TRUE(error.message().contains(QStringLiteral("cannot be embedded"))) << error.what();
    }
}
