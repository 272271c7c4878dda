// What both documents share, through the one layout: the address block where
// the envelope's window shows it, texts as their template styles them, the
// company's contact in the notice, and a second build equal to the first.
// Where everything else goes is in the page description goldens
// (tests/layout).

#include "GeneratedBillData.h"
#include "PageDescription.h"
#include "PageQueries.h"
#include "TemplateTexts.h"

#include "billdata/BillDataFile.h"
#include "documents/BillLayout.h"

#include <gtest/gtest.h>

namespace {

struct Document {
    const char *name;
    DocumentKind kind;
    const char *example;
};

class DocumentLayout : public testing::TestWithParam<Document> {
protected:
    BillDocument example(const ServiceContact &contact = {}) const
    {
        return {GetParam().kind,
                readBillData(BillDataFile::splitLines(exampleFile(GetParam().example)), QStringLiteral(","),
                             QStringLiteral("\"")),
                contact};
    }
};

// The window of the envelopes the documents are mailed in shows the address
// block 23.0 mm from the sheet's left edge: these places are fixed outside the
// program.
TEST_P(DocumentLayout, PutsTheAddressBlockInTheEnvelopeWindow)
{
    const report::PageLayout layout = layOut(example());
    const struct {
        const char *element;
        double left, top, height;
    } rows[] = {
        {"qrlblZipCode", 230, 298.4, 42.3},
        {"qrlblAddress", 230, 388.4, 42.3},
        {"qrlblCustName", 230, 481.0, 42.3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.element);
        const std::vector<Placed> texts = printedTexts(layout, QString::fromLatin1(row.element));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].page, 0);
        EXPECT_NEAR(texts[0].rect.left(), row.left, 0.5);
        EXPECT_NEAR(texts[0].rect.top(), row.top, 0.5);
        EXPECT_NEAR(texts[0].rect.height(), row.height, 0.01);
    }
}

TEST_P(DocumentLayout, PrintsEveryTextAsTheTemplateStylesIt)
{
    expectTextsAsTemplated(*billTemplate(GetParam().kind), layOut(example()));
}

TEST_P(DocumentLayout, TheNoticeCarriesTheServiceContact)
{
    ServiceContact contact;
    contact.ServiceHotline = QStringLiteral("400-123-4567");
    contact.ServiceEmail = QStringLiteral("help@example.org");
    const QString notice = printedText(layOut(example(contact)), QStringLiteral("QRLabel35"));
    EXPECT_TRUE(notice.contains(contact.ServiceHotline)) << notice.toStdString();
    EXPECT_TRUE(notice.contains(contact.ServiceEmail)) << notice.toStdString();
}

// The preview builds for the screen, then again for the printer.
TEST_P(DocumentLayout, ASecondBuildGivesTheSamePages)
{
    const BillDocument document = example();
    const QString first = describe(layOut(document));
    EXPECT_EQ(describe(layOut(document)), first);
}

INSTANTIATE_TEST_SUITE_P(BothDocuments, DocumentLayout,
                         testing::Values(Document{"Confirmation", DocumentKind::Confirmation, "confirmation.txt"},
                                         Document{"Statement", DocumentKind::Statement, "statement.txt"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
