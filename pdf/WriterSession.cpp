/*
 * Turns one laid-out report into a finished PDF file, in the clear or encrypted under a user
 * password. Each session keeps its own shaper and fast compressor, while shared fonts and recent
 * subsets come from the writer's shared state. write reserves the catalog, page tree and one
 * resource dictionary, draws each page's items into a compressed content stream, then writes the
 * fonts the pages used, the resources, the page tree, the catalog and the document information
 * before finishing the file.
 */
#include "pdf/WriterSession.h"

#include "ContentStream.h"
#include "Deflate.h"
#include "DocumentFonts.h"
#include "Serializer.h"
#include "ShapedText.h"
#include "StandardSecurity.h"
#include "WriterShared.h"

#include "report/PageLayout.h"

#include <QDateTime>
#include <QPageSize>

#include <array>
#include <variant>

namespace pdf {

namespace {

const QByteArray producer = QByteArrayLiteral("BillPrintQZMW " BILLPRINT_VERSION);

// The paper in whole points, as a named size when it is one (A4: 595 x 842).
QSize paperInPoints(const QSizeF &tenthsOfMillimetre)
{
    // The size arrives in tenths of a millimetre, so 2100 x 2970 becomes 210 x 297 mm, which the
    // fuzzy match takes as a named size.
    return QPageSize(tenthsOfMillimetre / 10, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch)
        .sizePoints();
}

class PageDrawer {
public:
    PageDrawer(ContentStream &content, Serializer &file, DocumentFonts &fonts, TextShaper &shaper)
        : content_(content), file_(file), fonts_(fonts), shaper_(shaper)
    {
    }

    void operator()(const report::FillItem &item) { content_.fill(item.rect, item.color); }
    void operator()(const report::ShapeItem &item) { content_.fillAndOutline(item.rect, item.fill); }
    void operator()(const report::TextItem &item)
    {
        // One text can shape into several runs, each in its own face; each run's font is
        // registered with the document before its glyphs are drawn.
        for (const GlyphRun &run : shaper_.shape(item))
            content_.text(run, fonts_.use(file_, run), item.color);
    }

private:
    ContentStream &content_;
    Serializer &file_;
    DocumentFonts &fonts_;
    TextShaper &shaper_;
};

QByteArray creationDate()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")).toLatin1();
}

} // namespace

struct WriterSession::Tools {
    Tools(const Writer &writer, Writer::Shared &shared) : shaper(writer.fonts(), shared.faces) {}

    // Each session compresses its content fast, unlike the shared fonts, which are compressed
    // small once and reused.
    Compressor compressor{Compression::Fast};
    TextShaper shaper;
};

WriterSession::WriterSession(const Writer &writer)
    : writer_(writer), tools_(std::make_unique<Tools>(writer, *writer.shared_))
{
}

WriterSession::~WriterSession() = default;

QByteArray WriterSession::write(const report::PageLayout &layout, const DocumentInfo &info)
{
    Serializer file("1.4");
    return write(file, layout, info);
}

QByteArray WriterSession::write(const report::PageLayout &layout, const DocumentInfo &info,
                                const Encryption &encryption)
{
    // Every encrypted document draws new key material, so the file key and salts differ even for
    // the same password.
    const StandardSecurity security(encryption.userPassword.view());
    Serializer file(security);
    return write(file, layout, info);
}

QByteArray WriterSession::write(Serializer &file, const report::PageLayout &layout, const DocumentInfo &info)
{
    Writer::Shared &shared = *writer_.shared_;
    TextShaper &shaper = tools_->shaper;
    Compressor &compressor = tools_->compressor;
    // Reserved first so that each page can name its parent and its resources before those objects
    // are written.
    const Ref catalog = file.reserve();
    const Ref pageTree = file.reserve();
    const Ref resources = file.reserve();
    const QSize paper = paperInPoints(layout.paperSize);

    // Fonts shared by all documents with these shared texts; only the glyphs beyond them are
    // subset anew.
    DocumentFonts fonts(shared.sharedFonts.of(info.sharedTexts, shaper), shared.recentSubsets, compressor);
    std::vector<Ref> kids;
    for (const report::Page &page : layout.pages) {
        ContentStream content(paper.height());
        PageDrawer drawer(content, file, fonts, shaper);
        for (const report::PageItem &item : page.items)
            std::visit(drawer, item);
        const Ref contentObject = file.reserve();
        file.stream(contentObject, compressor.deflated(content.data()), Filter::FlateDecode);
        const Ref pageObject = file.reserve();
        Dictionary pageDictionary = file.dictionary(pageObject);
        pageDictionary.pair("Type", Name("Page")).pair("Parent", pageTree);
        pageDictionary.array("MediaBox").items(std::array{0, 0, paper.width(), paper.height()});
        pageDictionary.pair("Resources", resources).pair("Contents", contentObject);
        kids.push_back(pageObject);
    }
    // Only after every page is drawn is the full set of used glyphs known, so the fonts are
    // written here.
    fonts.write(file);

    {
        // Each inner scope ends its Dictionary before the next dictionary is begun.
        Dictionary resourceDictionary = file.dictionary(resources);
        {
            Dictionary fontResources = resourceDictionary.dictionary("Font");
            fonts.writeResources(fontResources);
        }
        resourceDictionary.array("ProcSet").item(Name("PDF")).item(Name("Text"));
    }
    {
        Dictionary pages = file.dictionary(pageTree);
        pages.pair("Type", Name("Pages")).array("Kids").items(kids);
        pages.pair("Count", kids.size());
    }
    file.dictionary(catalog).pair("Type", Name("Catalog")).pair("Pages", pageTree);

    // Identified by what it shows, so that it does not change from run to run.
    const QByteArray identifier = file.identifier(info.title.toUtf8());
    const Ref infoObject = file.reserve();
    file.dictionary(infoObject)
        .pair("Title", TextString(info.title))
        .pair("Producer", LiteralString(producer))
        .pair("CreationDate", LiteralString(creationDate()));
    return std::move(file).finish(catalog, infoObject, identifier);
}

} // namespace pdf
