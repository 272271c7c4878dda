/*
 * Collects, per face, the glyphs a document draws and embeds each face as a Type0 font with
 * Identity-H encoding, so a code in the page content is the face's own glyph id. use() runs while
 * pages are drawn and only reserves each font's object number, so pages can refer to it. write()
 * then emits, per font, the Type0 dictionary, its CID font, descriptor, subset program, ToUnicode
 * map and, for TrueType outlines, a CIDToGIDMap.
 */
#include "DocumentFonts.h"

#include "Deflate.h"
#include "FontFace.h"
#include "ObjectWriter.h"
#include "PdfSyntax.h"
#include "ShapedText.h"
#include "ToUnicodeCMap.h"

namespace qr::pdf {

namespace {

// Six capital letters that name the subset: the same glyphs of the same face
// give the same tag, so the same document gives the same bytes.
QByteArray subsetTag(const QByteArray &postScriptName, const std::map<quint32, char32_t> &glyphs)
{
    // The FNV-1a basis and prime run over the name's bytes and then the glyph ids in ascending map
    // order; characters do not enter the tag.
    quint64 hash = 14695981039346656037ull; // FNV-1a
    auto mix = [&hash](quint64 value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    for (const char c : postScriptName)
        mix(quint8(c));
    for (const auto &entry : glyphs)
        mix(entry.first);
    // Six base-26 digits of the hash, lowest first, each a letter from A to Z.
    QByteArray tag(6, 'A');
    for (char &letter : tag) {
        letter = char('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

// /W: each glyph's advance, in runs of consecutive codes.
QByteArray widths(const FontFace &face, const std::vector<quint32> &glyphs)
{
    QByteArray out("[");
    // Glyphs must be ascending, since a code one above its predecessor joins its run. Codes 3, 4,
    // 5, 9 give "[3 [w3 w4 w5] 9 [w9]]", and no glyphs give "[]".
    for (size_t n = 0; n < glyphs.size(); ++n) {
        if (n == 0 || glyphs[n] != glyphs[n - 1] + 1) {
            if (n != 0)
                out.append("] ");
            out.append(QByteArray::number(glyphs[n])).append(" [");
        } else {
            out.append(' ');
        }
        appendNumber(out, face.advance(glyphs[n]));
    }
    out.append(glyphs.empty() ? "]" : "]]");
    return out;
}

// /CIDToGIDMap: the subset's glyph id of each code (the face's glyph id), two
// bytes each; codes not drawn map to glyph 0.
QByteArray cidToGidMap(const std::vector<quint32> &glyphs, const std::vector<quint32> &newGlyphs)
{
    // Sized by the last, largest code, so every code from 0 up has a big-endian slot: code 300
    // drawn as subset glyph 5 puts 0x00 0x05 at bytes 600 and 601.
    QByteArray map(qsizetype(glyphs.empty() ? 0 : glyphs.back() + 1) * 2, '\0');
    for (size_t n = 0; n < glyphs.size(); ++n) {
        map[qsizetype(glyphs[n]) * 2] = char(newGlyphs[n] >> 8);
        map[qsizetype(glyphs[n]) * 2 + 1] = char(newGlyphs[n] & 0xFF);
    }
    return map;
}

} // namespace

QByteArray DocumentFonts::use(ObjectWriter &writer, const GlyphRun &run)
{
    auto font = std::find_if(fonts_.begin(), fonts_.end(),
                             [&run](const UsedFont &used) { return used.face == run.face; });
    if (font == fonts_.end()) {
        // Faces are told apart by pointer. Names run F1, F2 in order of first use, and the object
        // number is only reserved here.
        fonts_.push_back({run.face, "F" + QByteArray::number(qsizetype(fonts_.size()) + 1),
                          writer.reserve(), {}});
        font = fonts_.end() - 1;
    }
    for (const PlacedGlyph &glyph : run.glyphs) {
        // operator[] adds an unseen glyph with 0; the first non-zero character given for a glyph
        // stays.
        char32_t &character = font->characterOfGlyph[glyph.glyph];
        if (character == 0)
            character = glyph.character;
    }
    return font->name;
}

void DocumentFonts::write(ObjectWriter &writer) const
{
    for (const UsedFont &font : fonts_)
        writeFont(writer, font);
}

QByteArray DocumentFonts::resourceEntries() const
{
    QByteArray out;
    for (const UsedFont &font : fonts_)
        out.append('/').append(font.name).append(' ').append(reference(font.object));
    return out;
}

void DocumentFonts::writeFont(ObjectWriter &writer, const UsedFont &font) const
{
    std::vector<quint32> glyphs;
    glyphs.reserve(font.characterOfGlyph.size());
    std::map<quint32, char32_t> characters;
    // The map yields glyphs in ascending order, which widths() and cidToGidMap() rely on. Glyphs
    // with character 0 are still embedded and measured but get no ToUnicode entry.
    for (const auto &[glyph, character] : font.characterOfGlyph) {
        glyphs.push_back(glyph);
        if (character != 0)
            characters.emplace(glyph, character);
    }
    const FontFace &face = *font.face;
    const bool cff = face.outlines() == FontFace::Outlines::Cff;
    const QByteArray baseFont = subsetTag(face.postScriptName(), font.characterOfGlyph) + '+'
        + face.postScriptName();

    // All numbers are reserved before any object is written, so each dictionary can refer to
    // objects that follow it. glyphMap stays 0 for CFF, which writes no map.
    const int descendant = writer.reserve();
    const int descriptor = writer.reserve();
    const int program = writer.reserve();
    const int toUnicode = writer.reserve();
    const int glyphMap = cff ? 0 : writer.reserve();

    writer.beginObject(font.object);
    writer.out().append("<</Type/Font/Subtype/Type0/BaseFont/").append(baseFont);
    writer.out().append("/Encoding/Identity-H/DescendantFonts[").append(reference(descendant));
    writer.out().append("]/ToUnicode ").append(reference(toUnicode)).append(">>");
    writer.endObject();

    writer.beginObject(descendant);
    writer.out().append(cff ? "<</Type/Font/Subtype/CIDFontType0" : "<</Type/Font/Subtype/CIDFontType2");
    writer.out().append("/BaseFont/").append(baseFont);
    writer.out().append("/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>");
    writer.out().append("/FontDescriptor ").append(reference(descriptor));
    writer.out().append("/DW 1000/W").append(widths(face, glyphs));
    if (!cff)
        writer.out().append("/CIDToGIDMap ").append(reference(glyphMap));
    writer.out().append(">>");
    writer.endObject();

    writer.beginObject(descriptor);
    QByteArray &out = writer.out();
    out.append("<</Type/FontDescriptor/FontName/").append(baseFont);
    out.append("/Flags 4/FontBBox[0 ");
    appendNumber(out, face.descent());
    out.append(" 1000 ");
    appendNumber(out, face.ascent());
    out.append("]/ItalicAngle 0/Ascent ");
    appendNumber(out, face.ascent());
    out.append("/Descent ");
    appendNumber(out, face.descent());
    out.append("/CapHeight ");
    appendNumber(out, face.capHeight());
    out.append("/StemV 80").append(cff ? "/FontFile3 " : "/FontFile2 ").append(reference(program));
    out.append(">>");
    writer.endObject();

    // newGlyphs[n] is the subset's id of glyphs[n], which is how cidToGidMap pairs them.
    const FontFace::Subset subset = face.subset(glyphs);
    // CFF programs are marked by subtype; TrueType ones carry /Length1, the program's size before
    // compression.
    QByteArray programDictionary = cff ? QByteArray("/Subtype/CIDFontType0C")
                                       : "/Length1 " + QByteArray::number(subset.program.size());
    writer.writeStream(program, programDictionary + "/Filter/FlateDecode", deflated(subset.program));
    writer.writeStream(toUnicode, "/Filter/FlateDecode", deflated(toUnicodeCMap(characters)));
    if (!cff)
        writer.writeStream(glyphMap, "/Filter/FlateDecode", deflated(cidToGidMap(glyphs, subset.newGlyphs)));
}

} // namespace qr::pdf
