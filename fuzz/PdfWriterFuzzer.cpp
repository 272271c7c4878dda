// Input: records of a text item each - a byte of flags (bold, centred, size),
// a byte of length, then that many UTF-16 code units, unpaired surrogates and
// control characters included. The PDF writer must give a whole file for any
// text (characters no face has come out as the face's missing glyph) or fail
// with the program's Error; and each item's glyphs must be drawn for the
// characters of its text that draw a glyph, in order, none lost.

#include "errors/Error.h"
#include "report/ControlCharacters.h"
#include "report/PageLayout.h"
#include "report/TextMetrics.h"
#include "pdf/WriterSession.h"
#include "FaceCache.h"
#include "ShapedText.h"
#include "documents/DocumentFaces.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

pdf::WriterSession &session()
{
    static const pdf::Writer documentWriter(documentFont, pdf::Writer::Workload::FewDocuments);
    static pdf::WriterSession session(documentWriter);
    return session;
}

report::PageLayout layoutOf(const uint8_t *data, size_t size)
{
    report::Page page;
    report::TextMetrics metrics(documentFont);
    size_t at = 0;
    double top = 100;
    while (at + 2 <= size && page.items.size() < 24) {
        const uint8_t flags = data[at];
        const size_t units = data[at + 1] % 64;
        at += 2;
        QString text;
        for (size_t n = 0; n < units && at + 2 <= size; ++n, at += 2)
            text.append(QChar(char16_t(data[at] | data[at + 1] << 8)));
        report::TextItem item;
        item.text = text;
        item.font = report::FontSpec{QStringLiteral("宋体"), 6.0 + flags % 16, (flags & 0x40) != 0};
        item.alignment = flags & 0x80 ? report::Alignment::Center : report::Alignment::Left;
        item.rect = QRectF(100 + (flags & 0x30) * 10, top, 1800, 60);
        item.color = flags & 0x20 ? QColor(Qt::black) : QColor(0, 0, 160);
        item.textWidth = metrics.width(text, item.font);
        page.items.push_back(item);
        page.items.push_back(report::ShapeItem{QRectF(100, top, 900, 50), QColor(200, 220, 255), QString()});
        top += 70;
    }
    return {QSizeF(2100, 2970), {page}};
}

// The characters the glyph runs of `item` are drawn for, and those of its text
// that draw a glyph.
void requireEveryCharacterDrawn(const report::TextItem &item)
{
    static pdf::FaceCache faces(false);
    static pdf::TextShaper shaper(documentFont, faces);
    std::u32string drawn;
    for (const pdf::GlyphRun &run : shaper.shape(item)) {
        for (const pdf::PlacedGlyph &glyph : run.glyphs)
            drawn += glyph.characters;
    }
    std::u32string expected;
    for (const uint character : report::withControlsAsBlanks(item.text).toUcs4()) {
        if (!pdf::drawsNoGlyph(character))
            expected += char32_t(character);
    }
    require(drawn == expected);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts need an application; no display is needed for a PDF.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // Qt, fontconfig and the writer open the faces once, on first use; that
    // is no leak of a document.
    session().write(layoutOf(reinterpret_cast<const uint8_t *>("\x40\x03\x2C\x6C\x41\x00\x28\xD8"), 8),
                   {QStringLiteral("t")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const report::PageLayout layout = layoutOf(data, size);
        const QByteArray pdf = session().write(layout, {QStringLiteral("t")});
        require(pdf.startsWith("%PDF-") && pdf.endsWith("%%EOF\n"));
        for (const report::PageItem &item : layout.pages.front().items) {
            if (const auto *text = std::get_if<report::TextItem>(&item))
                requireEveryCharacterDrawn(*text);
        }
    } catch (const Error &error) {
        require(!error.message().isEmpty());
    }
    return 0;
}
