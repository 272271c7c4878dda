// The windows follow the user's locale: with LANG=zh_CN.UTF-8 the print dialog
// that the preview's Print opens is Qt's, in Chinese; with C it is in English.
// The preview's own title, the document's, is the same in both.

#include "ExampleCopy.h"
#include "ProgramRun.h"
#include "X11Windows.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LanguageCase {
    const char *lang;
    const char *printDialogTitle;
};

// Names the case in test listings (ctest shows it).
void PrintTo(const LanguageCase &languageCase, std::ostream *out)
{
    *out << languageCase.lang;
}

class LanguageRunTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageRunTest, PrintDialogFollowsTheLocale)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString billData = directory.filePath(QStringLiteral("bill.txt"));
    copyExample("statement", billData, "1");

    ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
    run.arguments = {billData, QStringLiteral("field separator,"), QStringLiteral("quote mark is:@")};
    ASSERT_FALSE(run.environment.value(QStringLiteral("DISPLAY")).isEmpty()) << "the X server is not running";
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        run.environment.remove(QString::fromLatin1(name));
    run.environment.insert(QStringLiteral("LANG"), QString::fromLatin1(GetParam().lang));
    bool sawPrintDialog = false;
    run.whileRunning = [&](qint64) {
        const QString preview = X11::waitForWindow(QStringLiteral("对账单"));
        ASSERT_FALSE(preview.isEmpty()) << "no preview window";
        X11::sendKey(preview, QStringLiteral("ctrl+p"));
        const QString dialog = X11::waitForWindow(QString::fromUtf8(GetParam().printDialogTitle), 10000);
        sawPrintDialog = !dialog.isEmpty();
        if (sawPrintDialog)
            X11::sendKey(dialog, QStringLiteral("Escape"));
        X11::sendKey(preview, QStringLiteral("Escape"));
    };
    run.run();

    EXPECT_TRUE(sawPrintDialog) << "no print dialog titled " << GetParam().printDialogTitle;
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(run.standardError, QString());
    EXPECT_FALSE(QFile::exists(billData));
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageRunTest,
                         ::testing::Values(LanguageCase{"zh_CN.UTF-8", "打印"}, LanguageCase{"C", "Print"},
                                           LanguageCase{"en_US.UTF-8", "Print"}),
                         [](const auto &info) { return std::to_string(info.index); });

} // namespace
