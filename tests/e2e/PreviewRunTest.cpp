// The preview as its user works it, through the real program and its real
// dialogs: PDF files aimed at the bill data file.

#include "ExampleCopy.h"
#include "ProgramRun.h"
#include "X11Windows.h"

#include "QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString Title = u"对账单"_s;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool existsAt(const QString &path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

class PreviewRunTest : public ::testing::Test {
protected:
    // A statement for the preview at `input`, and a run of the program on it
    // with the display.
    static ProgramRun previewRun(const QString &input)
    {
        copyExample("statement", input, "1");
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
        run.arguments = {input, u"field separator,"_s, u"quote mark is:@"_s};
        run.timeoutMs = 60000;
        return run;
    }
};

// Save as PDF and print to file offer <home>/对账单.pdf; here that is the
// bill data file itself, or a link to it.
TEST_F(PreviewRunTest, PdfAimedAtTheBillDataFileIsRefusedAndThePreviewStaysOpen)
{
    enum class Output { SaveAsPdf, PrintToFile };
    enum class Aim { TheFileItself, Symlink, HardLink };
    const struct {
        const char *name;
        Output output;
        Aim aim;
    } cases[] = {
        {"Save as PDF, the file itself", Output::SaveAsPdf, Aim::TheFileItself},
        {"Save as PDF, a symbolic link", Output::SaveAsPdf, Aim::Symlink},
        {"print to file, the file itself", Output::PrintToFile, Aim::TheFileItself},
        {"print to file, a hard link", Output::PrintToFile, Aim::HardLink},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString offered = home.filePath(Title + u".pdf"_s);
        const QString input = c.aim == Aim::TheFileItself ? offered : home.filePath(u"bill.txt"_s);
        ProgramRun run = previewRun(input);
        if (c.aim == Aim::Symlink) {
            ASSERT_TRUE(QFile::link(input, offered));
        } else if (c.aim == Aim::HardLink) {
            ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(offered).constData()), 0);
        }
        run.environment.insert(u"HOME"_s, home.path());
        const QByteArray before = contentOf(input);

        QString shown;
        bool stayedOpen = false;
        QByteArray whileOpen;
        run.whileRunning = [&](qint64) {
            const QString preview = X11::waitForWindow(Title);
            ASSERT_FALSE(preview.isEmpty()) << "no preview window";
            // Each dialog asks first whether to replace the file that is there: yes.
            const QString dialogTitle = c.output == Output::SaveAsPdf ? u"Save as PDF"_s : u"Print"_s;
            X11::sendKey(preview, c.output == Output::SaveAsPdf ? u"ctrl+shift+s"_s : u"ctrl+p"_s);
            const QString dialog = X11::waitForWindow(dialogTitle);
            ASSERT_FALSE(dialog.isEmpty()) << "no dialog";
            if (c.output == Output::PrintToFile) {
                X11::sendKey(dialog, u"alt+n"_s); // the printers
                X11::sendKey(dialog, u"End"_s);   // the last of them: Print to File (PDF)
                X11::sendKey(dialog, u"alt+p"_s);
            } else {
                X11::sendKey(dialog, u"Return"_s);
            }
            const QString replace = X11::waitForAnotherWindow(dialogTitle, dialog);
            ASSERT_FALSE(replace.isEmpty()) << "no question whether to replace the file";
            X11::sendKey(replace, u"y"_s);

            const QString box = X11::waitForAnotherWindow(Title, preview);
            ASSERT_FALSE(box.isEmpty()) << "no message box";
            shown = X11::messageBoxText(box);
            whileOpen = contentOf(offered);
            X11::sendKey(box, u"Return"_s);
            QThread::msleep(500);
            stayedOpen = X11::windowExists(Title);
            X11::sendKey(preview, u"Escape"_s);
        };
        run.run();

        EXPECT_EQ(shown, u"The PDF file %1 is the bill data file itself"_s.arg(offered));
        EXPECT_EQ(whileOpen, before);
        EXPECT_TRUE(stayedOpen);
        // Then closed as always: the file it read, unchanged, is deleted.
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_FALSE(run.standardError.contains(u"was not deleted"_s)) << run.standardError.toStdString();
        EXPECT_FALSE(existsAt(input));
    }
}

} // namespace
