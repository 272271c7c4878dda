// Both documents built with a company's own contact from a settings file: the
// notice line carries it and still prints as the template lays it out, one
// line that ends within the widest notice line.

#include "SettingsFolders.h"

#include "app/ServiceContactSettings.h"
#include "billdata/BillDataFile.h"
#include "documents/BillLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// One parameter set per document: the example bill data it is laid out from, its document kind,
// and the notice text expected once the configured contact is filled in. The name also names the
// test instance.
struct Document {
    const char *name;
    const char *example;
    DocumentKind kind;
    const char *noticeLine; // QRLabel35 with %1 for the hotline and %2 for the e-mail
};

// Collects every text item with the given element name, across all pages. The test expects exactly
// one, so a missing or duplicated element shows up as a size mismatch rather than as a wrong text.
std::vector<const report::TextItem *> textsOf(const report::PageLayout &layout, const QString &element)
{
    std::vector<const report::TextItem *> texts;
    for (const report::Page &page : layout.pages) {
        for (const report::PageItem &item : page.items) {
            const auto *text = std::get_if<report::TextItem>(&item);
            if (text && text->elementName == element)
                texts.push_back(text);
        }
    }
    return texts;
}

class ContactNotice : public ::testing::TestWithParam<Document> {};

TEST_P(ContactNotice, CarriesTheConfiguredContactWithinTheNoticeLines)
{
    SettingsFolders folders;
    // Only the system-wide file is written, so the contact has to be found there. The hotline's
    // non-ASCII text and full-width parentheses check that multibyte text reaches the layout
    // unchanged.
    SettingsFolders::write(folders.systemFile(),
                           "[ServiceContact]\n"
                           "ServiceHotline=400-820-8888 转 1（工作日）\n"
                           "ServiceEmail=customer.service@xlmc-fund.com.cn\n");
    const ServiceContact contact = ServiceContactSettings::load();

    // The example is read as bill data with comma separators and double quote marks, then laid out
    // together with the loaded contact.
    const QStringList lines = BillDataFile::load(QByteArray(GetParam().example));
    const report::PageLayout layout =
        layOut({GetParam().kind, readBillData(lines, QStringLiteral(","), QStringLiteral("\"")), contact});

    const auto notice = textsOf(layout, QStringLiteral("QRLabel35"));
    const auto widestLine = textsOf(layout, QStringLiteral("QRLabel39"));
    ASSERT_EQ(notice.size(), 1u);
    ASSERT_EQ(widestLine.size(), 1u);
    EXPECT_EQ(notice[0]->text,
              QString::fromUtf8(GetParam().noticeLine)
                  .arg(QStringLiteral("400-820-8888 转 1（工作日）"),
                       QStringLiteral("customer.service@xlmc-fund.com.cn")));
    // The right edges are compared so the notice never runs past the widest notice line. The width
    // check then requires the item's box to match its measured text width within 0.01, so a
    // clipped line fails.
    EXPECT_LE(notice[0]->rect.right(), widestLine[0]->rect.right());
    EXPECT_NEAR(notice[0]->rect.width(), notice[0]->textWidth, 0.01) << "the line is cut off";
}

// Instances are named after Document::name. The statement's expected line lacks the confirmation's
// first character.
INSTANTIATE_TEST_SUITE_P(
    BothDocuments, ContactNotice,
    ::testing::Values(
        Document{"Confirmation", CONFIRMATION_EXAMPLE,
                 DocumentKind::Confirmation,
                 "意见，欢迎致电汐岚明川基金客服热线%1或发送邮件至%2。"},
        Document{"Statement", STATEMENT_EXAMPLE,
                 DocumentKind::Statement,
                 "见，欢迎致电汐岚明川基金客服热线%1或发送邮件至%2。"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
