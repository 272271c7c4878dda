/*
 * Writes the text of a ToUnicode CMap: a fixed header with a two-byte codespace, then each code
 * mapped to the UTF-16 of its characters.
 */
#include "ToUnicodeCMap.h"

#include "PdfSyntax.h"

#include <QChar>

namespace pdf {

namespace {

// A CMap section may hold at most 100 entries.
constexpr int entriesPerSection = 100;

void appendUtf16(QByteArray &out, char32_t character)
{
    // A character above U+FFFF goes in as a surrogate pair, two code units, as UTF-16 needs.
    if (QChar::requiresSurrogates(character)) {
        appendCode(out, QChar::highSurrogate(character));
        appendCode(out, QChar::lowSurrogate(character));
    } else {
        appendCode(out, character);
    }
}

} // namespace

QByteArray toUnicodeCMap(const std::map<quint32, std::u32string> &charactersOfCode)
{
    QByteArray out("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    // The map is ordered by code, so the sections list the codes in ascending order.
    auto entry = charactersOfCode.begin();
    while (entry != charactersOfCode.end()) {
        const qsizetype left = qsizetype(std::distance(entry, charactersOfCode.end()));
        // Sections hold at most 100 entries: 250 codes give sections of 100, 100 and 50.
        const int count = int(std::min<qsizetype>(left, entriesPerSection));
        out.append(QByteArray::number(count)).append(" beginbfchar\n");
        for (int n = 0; n < count; ++n, ++entry) {
            out.append('<');
            appendCode(out, entry->first);
            out.append("> <");
            for (const char32_t character : entry->second)
                appendUtf16(out, character);
            out.append(">\n");
        }
        out.append("endbfchar\n");
    }
    out.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    return out;
}

} // namespace pdf
