#include "pdf/WriterSession.h"

#include "ContentStream.h"
#include "Deflate.h"
#include "DocumentFonts.h"
#include "ObjectWriter.h"
#include "PdfSyntax.h"
#include "ShapedText.h"
#include "WriterShared.h"

#include "report/PageLayout.h"

#include <QDateTime>
#include <QPageSize>

#include <utility>
#include <variant>

namespace pdf {

namespace {

const QByteArray producer = QByteArrayLiteral("BillPrintQZMW " BILLPRINT_VERSION);

// The paper in whole points, as a named size when it is one (A4: 595 x 842).
QSize paperInPoints(const QSizeF &tenthsOfMillimetre)
{
    return QPageSize(tenthsOfMillimetre / 10, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch)
        .sizePoints();
}

class PageDrawer {
public:
    PageDrawer(ContentStream &content, ObjectWriter &writer, DocumentFonts &fonts, TextShaper &shaper)
        : content_(content), writer_(writer), fonts_(fonts), shaper_(shaper)
    {
    }

    void operator()(const report::FillItem &item) { content_.fill(item.rect, item.color); }
    void operator()(const report::ShapeItem &item) { content_.fillAndOutline(item.rect, item.fill); }
    void operator()(const report::TextItem &item)
    {
        for (const GlyphRun &run : shaper_.shape(item))
            content_.text(run, fonts_.use(writer_, run), item.color);
    }

private:
    ContentStream &content_;
    ObjectWriter &writer_;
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
    Writer::Shared &shared = *writer_.shared_;
    TextShaper &shaper = tools_->shaper;
    ObjectWriter writer;
    const int catalog = writer.reserve();
    const int pageTree = writer.reserve();
    const int resources = writer.reserve();
    const QSize paper = paperInPoints(layout.paperSize);
    QByteArray pageDictionary = "/Type/Page/Parent " + reference(pageTree) + "/MediaBox[0 0 "
        + QByteArray::number(paper.width()) + ' ' + QByteArray::number(paper.height())
        + "]/Resources " + reference(resources) + "/Contents ";

    DocumentFonts fonts(shared.sharedFonts.of(info.sharedTexts, shaper), shared.recentSubsets, tools_->compressor);
    QByteArray kids;
    for (const report::Page &page : layout.pages) {
        ContentStream content(paper.height());
        PageDrawer drawer(content, writer, fonts, shaper);
        for (const report::PageItem &item : page.items)
            std::visit(drawer, item);
        const int contentObject = writer.reserve();
        writer.writeStream(contentObject, "/Filter/FlateDecode", tools_->compressor.deflated(content.data()));
        const int pageObject = writer.reserve();
        writer.beginObject(pageObject);
        writer.out().append("<<").append(pageDictionary).append(reference(contentObject)).append(">>");
        writer.endObject();
        kids.append(reference(pageObject)).append(' ');
    }
    kids.chop(1);
    fonts.write(writer);

    writer.beginObject(resources);
    writer.out().append("<</Font<<").append(fonts.resourceEntries()).append(">>/ProcSet[/PDF/Text]>>");
    writer.endObject();
    writer.beginObject(pageTree);
    writer.out().append("<</Type/Pages/Kids[").append(kids).append("]/Count ");
    writer.out().append(QByteArray::number(qsizetype(layout.pages.size()))).append(">>");
    writer.endObject();
    writer.beginObject(catalog);
    writer.out().append("<</Type/Catalog/Pages ").append(reference(pageTree)).append(">>");
    writer.endObject();

    // Identified by what it shows, so that it does not change from run to run.
    const QByteArray documentId = writer.identifier(info.title.toUtf8());
    const int infoObject = writer.reserve();
    writer.beginObject(infoObject);
    writer.out().append("<</Title ").append(textString(info.title)).append("/Producer (").append(producer);
    writer.out().append(")/CreationDate (").append(creationDate()).append(")>>");
    writer.endObject();
    return writer.finish(catalog, infoObject, documentId);
}

} // namespace pdf
