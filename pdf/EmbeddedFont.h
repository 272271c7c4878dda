#pragma once

#include "Deflate.h"
#include "FontDescriptor.h"
#include "PdfValues.h"

#include <QByteArray>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pdf {

class FontFace;
class Serializer;

// A subset of a face as the objects of a composite font, compressed and ready
// to go into any document: the same glyphs give the same bytes.
struct EmbeddedFont {
    bool cff = false;
    QByteArray baseFont; // subset tag + PostScript name
    std::vector<std::pair<quint32, double>> advanceOfCode; // by code: the /W array
    FontDescriptor descriptor;
    qsizetype programLength = 0; // uncompressed, for /Length1 of a TrueType program
    QByteArray program;
    QByteArray toUnicode;
    QByteArray glyphMap; // /CIDToGIDMap; TrueType only
};

// The glyphs of `charactersOfGlyph` (each with the characters it is drawn for,
// maybe none) as an embedded font, drawn by the face's codes (FontFace::code).
EmbeddedFont embeddedFont(const FontFace &face, const std::map<quint32, std::u32string> &charactersOfGlyph,
                          Compressor &compressor);

// Writes `font` as the Type 0 font object `object` and the objects it refers
// to. A font every document of a kind embeds does not identify the document
// by its streams (Identifying::No) but by its name.
void writeFont(Serializer &file, Ref object, const EmbeddedFont &font, Identifying identifying);

} // namespace pdf
