// The program's windows and Qt's print dialog in the user's language, with the
// translations the build made. Screenshots of the Chinese windows go to the
// temporary folder (interface-*.png), to look at.

#include "documents/DocumentFaces.h"
#include "PrintingReport.h"
#include "app/InterfaceTranslations.h"
#include "preview/PreviewWindow.h"
#include "preview/PrintProgressWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Grabs the screen area of the window's frame, decorations included, and saves it in the temporary
// folder as interface-<name>.png.
void saveScreenshot(QWidget &window, const QString &name)
{
    QTest::qWait(300); // let the window manager-less X server draw it
    const QRect frame = window.frameGeometry();
    window.screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(QDir::temp().filePath(QStringLiteral("interface-%1.png").arg(name)));
}

// An empty string for a missing action makes the comparison fail visibly instead of dereferencing
// null.
QString actionText(const preview::PreviewWindow &window, const char *name)
{
    const auto *action = window.findChild<QAction *>(QLatin1String(name));
    return action ? action->text() : QString();
}

// Collects the text of every QLabel below the window, at any depth.
QStringList labelTexts(const QWidget &window)
{
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Expected UTF-8 texts for one locale, in the order the test checks them.
struct LanguageCase {
    const char *locale;
    const char *print, *saveAsPdf, *close, *printDialogTitle, *progressTitle, *progressStep;
    const char *screenshotName; // none when null
};

class InterfaceLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(InterfaceLanguage, WindowsSpeakTheLocalesLanguage)
{
    const LanguageCase &language = GetParam();
    // The translations object is created before any window and lives to the end of the test, so
    // every window below is built in the case's language.
    const InterfaceTranslations translations(QLocale(QString::fromLatin1(language.locale)),
                                             QStringLiteral(BILLPRINT_BUILD_TRANSLATIONS_DIR));
    const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
    // An empty name means no screenshots for this locale.
    const QString shot = language.screenshotName ? text(language.screenshotName) : QString();

    PrintingReport report;
    preview::PreviewWindow preview(report.build(), report.title(), documentFont, {});
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(actionText(preview, "print"), text(language.print));
    EXPECT_EQ(actionText(preview, "saveAsPdf"), text(language.saveAsPdf));
    EXPECT_EQ(actionText(preview, "close"), text(language.close));
    if (!shot.isEmpty())
        saveScreenshot(preview, shot + QStringLiteral("-preview"));

    QPrinter printer;
    // The dialog is parented to the preview, as it is when printing from it.
    QPrintDialog dialog(&printer, &preview);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), text(language.printDialogTitle));
    if (!shot.isEmpty()) {
        // The options open below the printer box: the dialog at its largest.
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            // Buttons labelled with ">>" expand the dialog's options, so the screenshot shows them
            // too.
            if (button->text().contains(QStringLiteral(">>")))
                button->click();
        }
        QTest::qWait(300);
        saveScreenshot(dialog, shot + QStringLiteral("-print-dialog"));
    }
    // Rejecting closes the dialog without printing anything.
    dialog.reject();

    preview::PrintProgressWindow progress(report.title());
    progress.showPreparing();
    // Moving from preparing to sending puts the window on the step whose label is checked below.
    progress.showSending();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    EXPECT_EQ(progress.windowTitle(), text(language.progressTitle));
    // On failure, all label texts joined by "|" are printed to show what the window said.
    EXPECT_TRUE(labelTexts(progress).contains(text(language.progressStep))) << labelTexts(progress).join(u'|').toStdString();
    if (!shot.isEmpty())
        saveScreenshot(progress, shot + QStringLiteral("-progress"));
}

// C and en_GB expect the same English texts. Only zh_CN saves screenshots, and each instance is
// named after its locale string.
INSTANTIATE_TEST_SUITE_P(
    Locales, InterfaceLanguage,
    ::testing::Values(LanguageCase{"zh_CN", "打印", "另存为 PDF", "关闭", "打印", "正在打印", "正在将文档发送到打印机", "zh"},
                      LanguageCase{"C", "Print", "Save as PDF", "Close", "Print", "Printing", "Sending the document to the printer", nullptr},
                      LanguageCase{"en_GB", "Print", "Save as PDF", "Close", "Print", "Printing", "Sending the document to the printer",
                                   nullptr}),
    [](const auto &info) { return std::string(info.param.locale); });

} // namespace
