#include "EmbeddedFont.h"

#include "FontFace.h"
#include "ObjectWriter.h"
#include "PdfSyntax.h"
#include "ToUnicodeCMap.h"

#include <optional>
#include <vector>

namespace pdf {

namespace {

// Six capital letters that name the subset: the same glyphs of the same face
// give the same tag, so the same document gives the same bytes.
QByteArray subsetTag(const QByteArray &postScriptName, const std::vector<quint32> &glyphs)
{
    quint64 hash = 14695981039346656037ull; // FNV-1a
    auto mix = [&hash](quint64 value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    for (const char c : postScriptName)
        mix(quint8(c));
    for (const quint32 glyph : glyphs)
        mix(glyph);
    QByteArray tag(6, 'A');
    for (char &letter : tag) {
        letter = char('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

// /W: each glyph's advance by its code, in runs of consecutive codes.
QByteArray widths(const FontFace &face, const std::map<quint32, quint32> &glyphOfCode)
{
    QByteArray out("[");
    std::optional<quint32> previous;
    for (const auto &[code, glyph] : glyphOfCode) {
        if (previous && code == *previous + 1) {
            out.append(' ');
        } else {
            if (previous)
                out.append("] ");
            out.append(QByteArray::number(code)).append(" [");
        }
        appendNumber(out, face.advance(glyph));
        previous = code;
    }
    out.append(previous ? "]]" : "]");
    return out;
}

// /CIDToGIDMap: the subset's glyph id of each code (the face's glyph id), two
// bytes each; codes not drawn map to glyph 0.
QByteArray cidToGidMap(const std::vector<quint32> &glyphs, const std::vector<quint32> &newGlyphs)
{
    QByteArray map(qsizetype(glyphs.empty() ? 0 : glyphs.back() + 1) * 2, '\0');
    for (size_t n = 0; n < glyphs.size(); ++n) {
        map[qsizetype(glyphs[n]) * 2] = char(newGlyphs[n] >> 8);
        map[qsizetype(glyphs[n]) * 2 + 1] = char(newGlyphs[n] & 0xFF);
    }
    return map;
}

QByteArray descriptorEntries(const FontFace &face)
{
    QByteArray out("/Flags 4/FontBBox[0 ");
    appendNumber(out, face.descent());
    out.append(" 1000 ");
    appendNumber(out, face.ascent());
    out.append("]/ItalicAngle 0/Ascent ");
    appendNumber(out, face.ascent());
    out.append("/Descent ");
    appendNumber(out, face.descent());
    out.append("/CapHeight ");
    appendNumber(out, face.capHeight());
    out.append("/StemV 80");
    return out;
}

} // namespace

EmbeddedFont embeddedFont(const FontFace &face, const std::map<quint32, std::u32string> &charactersOfGlyph,
                          Compressor &compressor)
{
    std::vector<quint32> glyphs;
    glyphs.reserve(charactersOfGlyph.size());
    std::map<quint32, quint32> glyphOfCode;
    std::map<quint32, std::u32string> charactersOfCode;
    for (const auto &[glyph, drawnFor] : charactersOfGlyph) {
        glyphs.push_back(glyph);
        glyphOfCode.emplace(face.code(glyph), glyph);
        if (!drawnFor.empty())
            charactersOfCode.emplace(face.code(glyph), drawnFor);
    }
    EmbeddedFont font;
    font.cff = face.outlines() == FontFace::Outlines::Cff;
    font.baseFont = subsetTag(face.postScriptName(), glyphs) + '+' + face.postScriptName();
    font.widths = widths(face, glyphOfCode);
    font.descriptor = descriptorEntries(face);

    const FontFace::Subset subset = face.subset(glyphs);
    font.programDictionary = font.cff ? QByteArray("/Subtype/CIDFontType0C")
                                      : "/Length1 " + QByteArray::number(subset.program.size());
    font.program = compressor.deflated(subset.program);
    font.toUnicode = compressor.deflated(toUnicodeCMap(charactersOfCode));
    if (!font.cff)
        font.glyphMap = compressor.deflated(cidToGidMap(glyphs, subset.newGlyphs));
    return font;
}

void writeFont(ObjectWriter &writer, int object, const EmbeddedFont &font, bool shared)
{
    const auto identifying = shared ? ObjectWriter::Identifying::No : ObjectWriter::Identifying::Yes;
    const int descendant = writer.reserve();
    const int descriptor = writer.reserve();
    const int program = writer.reserve();
    const int toUnicode = writer.reserve();
    const int glyphMap = font.cff ? 0 : writer.reserve();
    QByteArray &out = writer.out();

    writer.beginObject(object);
    out.append("<</Type/Font/Subtype/Type0/BaseFont/").append(font.baseFont);
    out.append("/Encoding/Identity-H/DescendantFonts[").append(reference(descendant));
    out.append("]/ToUnicode ").append(reference(toUnicode)).append(">>");
    writer.endObject();

    writer.beginObject(descendant);
    out.append(font.cff ? "<</Type/Font/Subtype/CIDFontType0" : "<</Type/Font/Subtype/CIDFontType2");
    out.append("/BaseFont/").append(font.baseFont);
    out.append("/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>");
    out.append("/FontDescriptor ").append(reference(descriptor));
    out.append("/DW 1000/W").append(font.widths);
    if (!font.cff)
        out.append("/CIDToGIDMap ").append(reference(glyphMap));
    out.append(">>");
    writer.endObject();

    writer.beginObject(descriptor);
    out.append("<</Type/FontDescriptor/FontName/").append(font.baseFont).append(font.descriptor);
    out.append(font.cff ? "/FontFile3 " : "/FontFile2 ").append(reference(program)).append(">>");
    writer.endObject();

    writer.writeStream(program, font.programDictionary + "/Filter/FlateDecode", font.program, identifying);
    writer.writeStream(toUnicode, "/Filter/FlateDecode", font.toUnicode, identifying);
    if (!font.cff)
        writer.writeStream(glyphMap, "/Filter/FlateDecode", font.glyphMap, identifying);
}

} // namespace pdf
