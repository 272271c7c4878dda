// The password a document's bill data gives under a rule, and the values that
// give none, whose messages name the file and the field but never the value.

#include "app/PdfPasswordRule.h"
#include "billdata/BillData.h"
#include "errors/Error.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Only the text matters: it is the file name every error message must contain, and no such file is
// read.
const QString FileName = QStringLiteral("/data/bill-0001.txt");

// A header of `fields` fields, with `value` as field `at` and field k "fk"
// elsewhere.
BillData headerWith(const QString &value, int at = 14, int fields = 20)
{
    BillData data;
    // Fields are numbered from 1, so at = 0 places the value nowhere. For example, headerWith({},
    // 0, 13) gives fields f1 to f13 and no field 14.
    for (int k = 1; k <= fields; ++k)
        data.headerFields.append(k == at ? value : QStringLiteral("f%1").arg(k));
    return data;
}

// {} is the built-in rule: the last 6 characters of field 14. {10, 8} takes the last 8 of field
// 10, and a count of 0 takes the whole value. Blanks around the value are trimmed before counting,
// while blanks inside it are kept.
TEST(PdfPasswordRule, TakesTheLastCharactersAsWritten)
{
    const struct {
        const char *name;
        PdfPasswordRule rule;
        BillData data;
        QByteArray password;
    } cases[] = {
        {"the identity number's last six", {}, headerWith(QStringLiteral("110101199001011234")), "011234"},
        {"an X check digit", {}, headerWith(QStringLiteral("11010119900101123X")), "01123X"},
        {"an x check digit", {}, headerWith(QStringLiteral("11010119900101123x")), "01123x"},
        {"blanks around", {}, headerWith(QStringLiteral("  11010119900101123X   ")), "01123X"},
        {"exactly the count", {}, headerWith(QStringLiteral("01123X")), "01123X"},
        {"another field and count", {10, 8}, headerWith(QStringLiteral("880012345678"), 10), "12345678"},
        {"the whole value, blanks and signs inside", {10, 0}, headerWith(QStringLiteral(" A-1 b~ "), 10), "A-1 b~"},
        {"only the characters taken must be ASCII", {}, headerWith(QStringLiteral("护照E12345678")), "345678"},
        {"the last field of the header", {20, 6}, headerWith(QStringLiteral("H0123456"), 20), "123456"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // userPassword holds bytes, so it is compared through view() with the expected QByteArray.
        EXPECT_EQ(c.rule.encryptionOf(c.data, FileName).userPassword.view(), c.password);
    }
}

// Each case must throw an Error whose message names the file, the field number and the reason. The
// value itself must never appear, since it is the password's source.
TEST(PdfPasswordRule, FailsNamingTheFieldButNeverTheValue)
{
    const struct {
        const char *name;
        PdfPasswordRule rule;
        BillData data;
        const char *reason;
    } cases[] = {
        {"no header field 14", {}, headerWith({}, 0, 13), "is missing"},
        {"no header at all", {}, BillData(), "is missing"},
        {"empty", {}, headerWith(QString()), "is empty"},
        {"only blanks", {}, headerWith(QStringLiteral("     ")), "is empty"},
        {"too short", {}, headerWith(QStringLiteral("  12345 ")), "has fewer than 6 characters"},
        // Two characters of two UTF-16 units each are two characters, not four.
        {"characters counted, not units", {14, 3}, headerWith(QStringLiteral("\U00020000\U00020001")),
         "has fewer than 3 characters"},
        {"a full-width X", {}, headerWith(QStringLiteral("11010119900101123Ｘ")),
         "has a character that is not printable ASCII"},
        {"a tab", {}, headerWith(QStringLiteral("1101011990010\t1234")), "has a character that is not printable ASCII"},
        {"a character beyond UTF-16's first plane", {14, 2}, headerWith(QStringLiteral("12345\U00020000")),
         "has a character that is not printable ASCII"},
        {"anything in the whole value", {14, 0}, headerWith(QStringLiteral("张三 123")),
         "has a character that is not printable ASCII"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The result is discarded; reaching ADD_FAILURE means nothing was thrown.
            c.rule.encryptionOf(c.data, FileName);
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            // The field number comes from the case's rule, so cases using {} expect field 14.
            EXPECT_EQ(error.message(), QStringLiteral("Cannot make the PDF password of /data/bill-0001.txt: header "
                                                      "field %1 %2")
                                           .arg(c.rule.field)
                                           .arg(QString::fromUtf8(c.reason)));
        }
    }
}

// These are the phrases the help and manual page texts in HelpTest expect, followed by a full
// stop.
TEST(PdfPasswordRule, IsDescribedWithoutAnyValue)
{
    EXPECT_EQ(PdfPasswordRule().described(), QStringLiteral("the last 6 characters of header field 14"));
    EXPECT_EQ((PdfPasswordRule{10, 0}).described(), QStringLiteral("all of header field 10"));
}

} // namespace
