/*
 * Turns the glyphs a document drew from one face into a compressed composite font, then writes it
 * as objects. The objects are a Type 0 font and its CIDFont, a descriptor, the font program, a
 * ToUnicode CMap and, for TrueType outlines only, a CIDToGIDMap. embeddedFont() builds every byte
 * from the face alone, with no file involved, so the result can be kept and written into other
 * documents. writeFont() reserves the referenced objects and writes each one. The glyphs arrive in
 * ascending order, as the keys of a std::map, so the same glyphs always give the same tag, widths
 * and streams.
 */
#include "EmbeddedFont.h"

#include "FontFace.h"
#include "Serializer.h"
#include "ToUnicodeCMap.h"

#include <iterator>
#include <vector>

namespace pdf {

namespace {

// Six capital letters that name the subset: the same glyphs of the same face
// give the same tag, so the same document gives the same bytes.
QByteArray subsetTag(const QByteArray &postScriptName, const std::vector<quint32> &glyphs)
{
    // The face's name is mixed in byte by byte, then each glyph id in ascending order, so both of
    // them change the tag.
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
    // Six base-26 digits of the hash, the lowest first: a digit of 0 gives 'A' and a digit of 2
    // gives 'C'.
    for (char &letter : tag) {
        letter = char('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

// /CIDToGIDMap: the subset's glyph id of each code (the face's glyph id), two
// bytes each; codes not drawn map to glyph 0.
QByteArray cidToGidMap(const std::vector<quint32> &glyphs, const std::vector<quint32> &newGlyphs)
{
    // The map is indexed by face glyph id, big-endian, up to the largest one drawn. For glyphs {3,
    // 10} it is 22 bytes: bytes 6–7 and 20–21 hold the new ids, and the rest stay zero.
    QByteArray map(qsizetype(glyphs.empty() ? 0 : glyphs.back() + 1) * 2, '\0');
    for (size_t n = 0; n < glyphs.size(); ++n) {
        map[qsizetype(glyphs[n]) * 2] = char(newGlyphs[n] >> 8);
        map[qsizetype(glyphs[n]) * 2 + 1] = char(newGlyphs[n] & 0xFF);
    }
    return map;
}

// /W: each code's advance, in runs of consecutive codes.
void writeWidths(Dictionary &cidFont, const std::vector<std::pair<quint32, double>> &advanceOfCode)
{
    Array widths = cidFont.array("W");
    // This relies on codes being ascending. Codes 5, 6, 7 and 9 give "5 [a5 a6 a7] 9 [a9]": a gap
    // starts a new run.
    for (auto run = advanceOfCode.begin(); run != advanceOfCode.end();) {
        widths.item(run->first);
        Array advances = widths.array();
        auto next = run;
        do
            advances.item((next++)->second);
        while (next != advanceOfCode.end() && next->first == std::prev(next)->first + 1);
        run = next;
    }
}

} // namespace

EmbeddedFont embeddedFont(const FontFace &face, const std::map<quint32, std::u32string> &charactersOfGlyph,
                          Compressor &compressor)
{
    std::vector<quint32> glyphs;
    glyphs.reserve(charactersOfGlyph.size());
    std::map<quint32, double> advanceOfCode;
    std::map<quint32, std::u32string> charactersOfCode;
    for (const auto &[glyph, drawnFor] : charactersOfGlyph) {
        glyphs.push_back(glyph);
        advanceOfCode.emplace(face.code(glyph), face.advance(glyph));
        // A glyph drawn for no characters gets no ToUnicode entry, but it still gets a width.
        if (!drawnFor.empty())
            charactersOfCode.emplace(face.code(glyph), drawnFor);
    }
    EmbeddedFont font;
    font.cff = face.outlines() == FontFace::Outlines::Cff;
    font.baseFont = subsetTag(face.postScriptName(), glyphs) + '+' + face.postScriptName();
    font.advanceOfCode.assign(advanceOfCode.begin(), advanceOfCode.end());
    font.descriptor = face.descriptor();

    const FontFace::Subset subset = face.subset(glyphs);
    // This is the size before compression, which /Length1 of a TrueType program needs.
    font.programLength = subset.program.size();
    font.program = compressor.deflated(subset.program);
    font.toUnicode = compressor.deflated(toUnicodeCMap(charactersOfCode));
    // For CFF outlines glyphMap stays empty; writeFont() neither reserves nor writes an object for
    // it.
    if (!font.cff)
        font.glyphMap = compressor.deflated(cidToGidMap(glyphs, subset.newGlyphs));
    return font;
}

void writeFont(Serializer &file, Ref object, const EmbeddedFont &font, Identifying identifying)
{
    // Every reference is reserved before any dictionary is written, so each dictionary can name
    // objects that are written after it.
    const Ref descendant = file.reserve();
    const Ref descriptor = file.reserve();
    const Ref program = file.reserve();
    const Ref toUnicode = file.reserve();
    const Ref glyphMap = font.cff ? Ref() : file.reserve();
    const Name baseFont(font.baseFont);
    {
        Dictionary type0 = file.dictionary(object);
        type0.pair("Type", Name("Font")).pair("Subtype", Name("Type0")).pair("BaseFont", baseFont);
        type0.pair("Encoding", Name("Identity-H")).array("DescendantFonts").item(descendant);
        type0.pair("ToUnicode", toUnicode);
    }
    {
        Dictionary cidFont = file.dictionary(descendant);
        cidFont.pair("Type", Name("Font")).pair("Subtype", Name(font.cff ? "CIDFontType0" : "CIDFontType2"));
        cidFont.pair("BaseFont", baseFont)
            .dictionary("CIDSystemInfo")
            .pair("Registry", LiteralString("Adobe"))
            .pair("Ordering", LiteralString("Identity"))
            .pair("Supplement", 0);
        // /DW is the width of any code missing from /W; every code embedded here is listed in /W.
        cidFont.pair("FontDescriptor", descriptor).pair("DW", 1000);
        writeWidths(cidFont, font.advanceOfCode);
        if (!font.cff)
            cidFont.pair("CIDToGIDMap", glyphMap);
    }
    {
        const FontDescriptor &values = font.descriptor;
        Dictionary fontDescriptor = file.dictionary(descriptor);
        fontDescriptor.pair("Type", Name("FontDescriptor")).pair("FontName", baseFont).pair("Flags", values.flags);
        fontDescriptor.array("FontBBox").items(values.boundingBox);
        fontDescriptor.pair("ItalicAngle", values.italicAngle)
            .pair("Ascent", values.ascent)
            .pair("Descent", values.descent)
            .pair("CapHeight", values.capHeight)
            .pair("StemV", values.stemV)
            .pair(font.cff ? "FontFile3" : "FontFile2", program);
    }
    {
        // Only the three streams carry `identifying`; the dictionaries are told apart by the
        // tagged name.
        Dictionary fontFile = file.stream(program, font.program, Filter::FlateDecode, identifying);
        if (font.cff)
            fontFile.pair("Subtype", Name("CIDFontType0C"));
        else
            fontFile.pair("Length1", font.programLength);
    }
    file.stream(toUnicode, font.toUnicode, Filter::FlateDecode, identifying);
    if (!font.cff)
        file.stream(glyphMap, font.glyphMap, Filter::FlateDecode, identifying);
}

} // namespace pdf
