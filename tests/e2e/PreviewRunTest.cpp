// The preview as its user and the session work it, through the real program
// and its real dialogs: PDF files aimed at the bill data file, a print server
// that stops answering, and close requests while the preview prints. A print
// server that must stop is the test's own (PrivateCupsServer), in the test's
// own folder.

#include "ExampleCopy.h"
#include "FileChecks.h"
#include "PrivateCupsServer.h"
#include "ProgramRun.h"
#include "X11Windows.h"

#include "QStringPrinter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString Title = u"对账单"_s;
const QString ErrorBoxTitle = u"单封打印"_s;

class PreviewRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(directory_.isValid()); }

    QString path(const QString &name) const { return directory_.filePath(name); }

    // A statement for the preview at `input`, and a run of the program on it
    // with the display, printing through `cupsServer` when one is given.
    static ProgramRun previewRun(const QString &input, const QString &cupsServer = QString())
    {
        copyExample("statement", input, "1");
        ProgramRun run{QStringLiteral(BILLPRINT_BINARY)};
        run.arguments = {input, u"field separator,"_s, u"quote mark is:@"_s};
        if (!cupsServer.isEmpty())
            run.environment.insert(u"CUPS_SERVER"_s, cupsServer);
        run.timeoutMs = 60000;
        return run;
    }

    QTemporaryDir directory_;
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

// Qt's print dialog asks the print server itself, on the window's thread,
// waiting a minute and more for each call; the program asks first, with its
// 10 seconds.
TEST_F(PreviewRunTest, PrintServerThatStoppedAnsweringIsSaidBeforeThePrintDialog)
{
    PrivateCupsServer cups(path(u"cups"_s));
    ASSERT_TRUE(cups.ready());
    const QString input = path(u"bill.txt"_s);
    ProgramRun run = previewRun(input, cups.socket());
    qint64 saidAfterMs = -1;
    bool printDialogOpened = false;
    run.whileRunning = [&](qint64) {
        const QString preview = X11::waitForWindow(Title);
        ASSERT_FALSE(preview.isEmpty()) << "no preview window";
        cups.pause(); // it takes connections and never answers
        QElapsedTimer clock;
        clock.start();
        X11::sendKey(preview, u"ctrl+p"_s);
        const QString box = X11::waitForWindow(ErrorBoxTitle, 30000);
        saidAfterMs = clock.elapsed();
        printDialogOpened = X11::windowExists(u"Print"_s);
        ASSERT_FALSE(box.isEmpty()) << "no error box";
        X11::sendKey(box, u"Return"_s);
    };
    run.run();

    EXPECT_LT(saidAfterMs, 15000);
    EXPECT_FALSE(printDialogOpened);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lastErrorLine(),
              u"The print system cannot be reached (CUPS at %1): no answer within 10 seconds."_s.arg(cups.socket()));
    EXPECT_TRUE(existsAt(input));
}

// With the server stopped from the start, the window thread waits in Qt's
// own calls to it (the preview's printer asks for the default queue) for
// minutes, and cannot take up a close request.
TEST_F(PreviewRunTest, CloseRequestNotTakenUpWithin10SecondsEndsTheRunAndKeepsTheFile)
{
    PrivateCupsServer cups(path(u"cups"_s));
    ASSERT_TRUE(cups.ready());
    cups.pause();
    const QString input = path(u"bill.txt"_s);
    ProgramRun run = previewRun(input, cups.socket());
    QElapsedTimer sinceSignal;
    run.whileRunning = [&](qint64 pid) {
        QThread::msleep(3000);
        ::kill(pid_t(pid), SIGTERM);
        sinceSignal.start();
    };
    run.run();

    EXPECT_TRUE(run.finished);
    EXPECT_GT(sinceSignal.elapsed(), 9000);
    EXPECT_LT(sinceSignal.elapsed(), 14000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lastErrorLine(), u"The run did not respond to the close request within 10 seconds and was ended."_s);
    EXPECT_TRUE(existsAt(input));
}

// The print is held on its way by stopping the server before the dialog's
// Print is pressed (Qt's own calls at the dialog's end wait for it, then the
// job's); the close request comes while it is held.
TEST_F(PreviewRunTest, CloseRequestDuringThePreviewsPrintWaitsForTheJob)
{
    const struct {
        const char *name;
        bool queueTakesJobs;
    } cases[] = {{"job accepted", true}, {"job refused", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = path(QString::fromLatin1(c.name).replace(u' ', u'-'));
        PrivateCupsServer cups(folder);
        ASSERT_TRUE(cups.ready());
        if (!c.queueTakesJobs) {
            ProgramRun reject{u"cupsreject"_s, {u"-r"_s, u"closed for the test"_s, u"BillPrintPrivate"_s}};
            reject.environment.insert(u"CUPS_SERVER"_s, cups.socket());
            reject.run();
            ASSERT_EQ(reject.exitCode, 0) << reject.standardError.toStdString();
        }
        const QString input = folder + u"/bill.txt"_s;
        ProgramRun run = previewRun(input, cups.socket());
        run.whileRunning = [&](qint64 pid) {
            const QString preview = X11::waitForWindow(Title);
            ASSERT_FALSE(preview.isEmpty()) << "no preview window";
            X11::sendKey(preview, u"ctrl+p"_s);
            const QString dialog = X11::waitForWindow(u"Print"_s);
            ASSERT_FALSE(dialog.isEmpty()) << "no print dialog";
            cups.pause();
            X11::sendKey(dialog, u"Return"_s);
            QThread::msleep(1500);
            ::kill(pid_t(pid), SIGTERM);
            QThread::msleep(1000);
            cups.resume();
        };
        run.run();

        if (c.queueTakesJobs) {
            EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
            EXPECT_FALSE(existsAt(input));
            QElapsedTimer clock;
            clock.start();
            while (!contentOf(folder + u"/printed.pdf"_s).contains("%PDF-") && clock.elapsed() < 20000)
                QThread::msleep(100);
            // The queue's driver wraps the document in printer commands.
            EXPECT_TRUE(contentOf(folder + u"/printed.pdf"_s).contains("%PDF-"));
        } else {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.lastErrorLine().startsWith(u"The printer BillPrintPrivate did not accept the print job: "_s))
                << run.lastErrorLine().toStdString();
            EXPECT_TRUE(existsAt(input));
        }
    }
}

} // namespace
