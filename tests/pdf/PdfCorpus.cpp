/*
 * Defines the corpus of documents whose PDF output is compared with golden files, and builds and
 * writes each one as the program does. buildDocument splits a corpus entry's bill data bytes into
 * lines, reads the document kind and the bill data, and lays out the pages. It then applies the
 * entry's alter function, if any. writeDocumentPdf writes those pages through the shared document
 * session. The golden path helpers map a document name and page number to files under
 * PDF_GOLDEN_DIR.
 */
#include "DocumentWriter.h"
#include "PdfCorpus.h"

#include "GeneratedBillData.h"
#include "billdata/BillDataFile.h"
#include "app/Production.h"
#include "documents/BillLayout.h"

#include <QFile>

#include <stdexcept>
#include <variant>

namespace {

// The templates print only fixed captions in bold: bold text of the fallback
// face is had by making the texts that carry its characters bold.
void boldRareCharacters(report::PageLayout &layout)
{
    // Only text items are changed. A text holding any rare character is made bold as a whole.
    for (report::Page &page : layout.pages)
        for (report::PageItem &item : page.items)
            if (auto *text = std::get_if<report::TextItem>(&item))
                for (QChar c : rareCharacters())
                    if (text->text.contains(c))
                        text->font.bold = true;
}

} // namespace

const std::vector<CorpusDocument> &pdfCorpus()
{
    // Built once, on the first call, and shared by every later caller.
    static const std::vector<CorpusDocument> corpus{
        {QStringLiteral("confirmation-example"), exampleFile("confirmation.txt"), {}},
        {QStringLiteral("statement-example"), exampleFile("statement.txt"), {}},
        {QStringLiteral("confirmation-rare-names"), confirmationFile(rareNames(), 2), {}},
        {QStringLiteral("confirmation-rare-names-bold"), confirmationFile(rareNames(), 2), boldRareCharacters},
        {QStringLiteral("statement-rare-names"), statementFile(rareNames(), 2, 3), {}},
        // Three pages: the first, one of rows only, the last with the notices.
        {QStringLiteral("statement-many-rows"), statementFile(commonNames(), 12, 70), {}},
        {QStringLiteral("confirmation-many-rows"), confirmationFile(commonNames(), 40), {}},
    };
    return corpus;
}

// Linear search by name. An unknown name throws instead of returning an empty document.
const CorpusDocument &corpusDocument(const QString &name)
{
    for (const CorpusDocument &document : pdfCorpus())
        if (document.name == name)
            return document;
    throw std::invalid_argument("no corpus document " + name.toStdString());
}

std::string testNameOf(const CorpusDocument &document)
{
    // The name is copied before replace, which changes the string in place. For example,
    // "statement-many-rows" becomes "statement_many_rows".
    return QString(document.name).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
}

void PrintTo(const CorpusDocument &document, std::ostream *out)
{
    *out << document.name.toStdString();
}

BuiltDocument buildDocument(const CorpusDocument &document)
{
    const QStringList lines = BillDataFile::splitLines(document.billDataFile);
    // The document kind is read from its own line of the bill data file, not from the corpus
    // entry.
    const BillDocument billDocument{*documentKindOf(lines.value(BillDataFile::DocumentKindLine)),
                                    readBillData(lines, QStringLiteral(","), QStringLiteral("\"")), ServiceContact()};
    BuiltDocument built{layOut(billDocument), documentInfo(billDocument)};
    // Applied after layout, so it changes the built pages and not the bill data.
    if (document.alter)
        document.alter(built.layout);
    return built;
}

bool writeDocumentPdf(const BuiltDocument &document, const QString &path)
{
    QFile file(path);
    // The && chain stops at the first step that fails. It gives false if the file cannot be
    // opened, if no bytes are written, or if the flush fails.
    return file.open(QIODevice::WriteOnly) && file.write(writePages(documentSession(), document.layout, document.info, ToMemory{}).pdf) > 0
           && file.flush();
}

QString goldenImagePath(const QString &documentName, int page)
{
    // The directory macro is joined to the literal at compile time. Page 2 of "statement-example"
    // gives PDF_GOLDEN_DIR "/statement-example-2.png".
    return QStringLiteral(PDF_GOLDEN_DIR "/%1-%2.png").arg(documentName).arg(page);
}

QString goldenTextPath(const QString &documentName)
{
    return QStringLiteral(PDF_GOLDEN_DIR "/%1.txt").arg(documentName);
}

int goldenPageCount(const QString &documentName)
{
    int pages = 0;
    // Counts images from page 1 up to the first one missing. A gap ends the count, and with no
    // page 1 the result is 0.
    while (QFile::exists(goldenImagePath(documentName, pages + 1)))
        ++pages;
    return pages;
}
