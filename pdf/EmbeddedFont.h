#pragma once

#include "Deflate.h"

#include <QByteArray>

#include <map>
#include <string>

namespace pdf {

class FontFace;
class ObjectWriter;

// A subset of a face as the objects of a composite font, compressed and ready
// to go into any document: the same glyphs give the same bytes.
struct EmbeddedFont {
    bool cff = false;
    QByteArray baseFont; // subset tag + PostScript name
    QByteArray widths; // the /W array
    QByteArray descriptor; // the font descriptor's entries but the font file
    QByteArray programDictionary; // the font file stream's entries but its length
    QByteArray program;
    QByteArray toUnicode;
    QByteArray glyphMap; // /CIDToGIDMap; TrueType only
};

// The glyphs of `charactersOfGlyph` (each with the characters it is drawn for,
// maybe none) as an embedded font, drawn by the face's codes (FontFace::code).
EmbeddedFont embeddedFont(const FontFace &face, const std::map<quint32, std::u32string> &charactersOfGlyph,
                          Compressor &compressor);

// Writes `font` as the Type 0 font object `object` and the objects it refers
// to; `shared`: a font every document of a kind embeds, which does not go
// into the document's identifier but by its name.
void writeFont(ObjectWriter &writer, int object, const EmbeddedFont &font, bool shared);

} // namespace pdf
