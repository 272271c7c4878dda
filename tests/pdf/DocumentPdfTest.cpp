// Each document's PDF file as produce() writes it: every fixed text of its
// template and the values the run works out for the investor, in the page
// value exactly and in the PDF's text.

#include "DocumentWriter.h"
#include "GeneratedBillData.h"
#include "PageQueries.h"
#include "PdfFiles.h"
#include "TemplateTexts.h"

#include "app/Production.h"
#include "billdata/BillDataFile.h"
#include "documents/BillLayout.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct DocumentCase {
    const char *name;
    std::function<BillDocument()> document;
    // The text order in which the values below are whole in pdftotext's output.
    PdfTextOrder order;
    // What the document works out of its bill data, besides its captions.
    QStringList values;
};

void PrintTo(const DocumentCase &documentCase, std::ostream *out)
{
    *out << documentCase.name;
}

class DocumentPdf : public testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentPdf, HoldsEveryFixedTextAndTheInvestorsData)
{
    const BillDocument document = GetParam().document();
    const QStringList pageTexts = allTexts(layOut(document));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdfPath = dir.filePath(QStringLiteral("document.pdf"));
    produce(documentSession(), document, ToPdfFile{QFile::encodeName(pdfPath)});
    const QString pdfContent = withoutWhiteSpace(pdfText(pdfPath, GetParam().order));
    ASSERT_FALSE(pdfContent.isEmpty());

    const QStringList expected = labelCaptions(*billTemplate(document.kind)) + GetParam().values;
    for (const QString &text : expected) {
        EXPECT_TRUE(pageTexts.contains(text)) << text.toStdString();
        EXPECT_TRUE(pdfContent.contains(withoutWhiteSpace(text))) << text.toStdString();
    }
    // The notice carries the service contact.
    EXPECT_TRUE(pdfContent.contains(ServiceContact().ServiceHotline));
    EXPECT_TRUE(pdfContent.contains(ServiceContact().ServiceEmail));
}

INSTANTIATE_TEST_SUITE_P(
    BothDocuments, DocumentPdf,
    testing::Values(
        DocumentCase{"Confirmation",
                     [] {
                         const QStringList lines = QStringList{"0", "0", "20240101", "20241231"}
                                                   + typicalConfirmationRecords();
                         return BillDocument{DocumentKind::Confirmation,
                                             readBillData(lines, QStringLiteral(","), QStringLiteral("\"")),
                                             ServiceContact()};
                     },
                     PdfTextOrder::Layout,
                     // The address as given, and a two-line business type.
                     {"518000", "汐岚省明川市　滨江路18号", "林晓岚", "880012345678", "明川稳健债券A", "基金定期定",
                      "额申购"}},
        // The bundled example, as the calling system hands it over: the
        // period and the address without its blanks.
        DocumentCase{"Statement",
                     [] {
                         return BillDocument{DocumentKind::Statement,
                                             readBillData(BillDataFile::splitLines(exampleFile("statement.txt")),
                                                          QStringLiteral(","), QStringLiteral("\"")),
                                             ServiceContact()};
                     },
                     PdfTextOrder::Content,
                     {"2024-01-01至2024-06-30", "云岚省明川市汐水区望潮路18号听澜苑3栋502室"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
