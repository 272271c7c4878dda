/*
 * Drives the preview window end to end. previewWith runs previewPages, while a PreviewDriver event
 * filter catches the window's first Show and runs a scenario on it from the event loop. The
 * scenario presses actions by object name and answers Qt's print dialog through printFromPreview's
 * polling timer, then closes the window so previewPages can return. Jobs are checked on the queues
 * through the printservices helpers, taking a newest-job baseline first, and outputs through the
 * PDF helpers. report.builds counts document builds: one for the preview itself and one more for
 * each print or print to file.
 */
#include "DocumentWriter.h"
#include "JobAttributes.h"
#include "PdfFiles.h"
#include "PrintServices.h"
#include "PrintingReport.h"
#include "preview/PreviewWindow.h"
#include "preview/Preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace printservices;

namespace {

using Scenario = std::function<void(preview::PreviewWindow &)>;

// Runs `scenario` on the preview window once it is shown. The scenario ends
// by closing the window; a watchdog closes it if the scenario gets stuck.
class PreviewDriver : public QObject {
public:
    // The filter goes on the application, so it sees events of every object, including the preview
    // window created later.
    explicit PreviewDriver(Scenario scenario) : scenario_(std::move(scenario))
    {
        qApp->installEventFilter(this);
        watchdog_.setSingleShot(true);
        // This fires only if the window is still open ten seconds after the scenario returned. It
        // fails the test and closes the window so previewPages can return.
        watchdog_.callOnTimeout([this] {
            ADD_FAILURE() << "the preview window was still open after the scenario";
            if (window_)
                window_->close();
        });
    }

protected:
    // Only the first Show of a PreviewWindow is taken; later shows are ignored once window_ is
    // set. Returning false lets every event through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<preview::PreviewWindow *>(watched);
        if (window && event->type() == QEvent::Show && !window_) {
            window_ = window;
            // Deferring with a zero timer lets the Show finish and runs the scenario from inside
            // the preview's event loop, not from within the filter.
            QTimer::singleShot(0, this, [this] {
                scenario_(*window_);
                watchdog_.start(10000);
            });
        }
        return false;
    }

private:
    Scenario scenario_;
    preview::PreviewWindow *window_ = nullptr;
    QTimer watchdog_;
};

// The driver lives on the stack only while previewPages runs. That call returns once the scenario
// closes the window, which the tests' later checks of report.builds rely on.
void previewWith(PrintingReport &report, Scenario scenario)
{
    PreviewDriver driver(std::move(scenario));
    previewPages(documentSession(), report.builder(), {report.title()});
}

// Polls condition, handing events up to 20 ms between checks and sleeping 10 ms. It returns false
// once more than timeoutMs, 10 s by default, have passed.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

void trigger(preview::PreviewWindow &window, const char *actionName)
{
    auto *action = window.findChild<QAction *>(QLatin1String(actionName));
    // On a missing action, ASSERT_TRUE records the failure and returns from trigger only, not from
    // the calling test.
    ASSERT_TRUE(action) << actionName;
    action->trigger();
}

// Presses Print in the preview and answers the print dialog as it comes up;
// returns the printer the dialog offered.
QString printFromPreview(preview::PreviewWindow &window,
                         const std::function<void(QPrintDialog &)> &answer = &QPrintDialog::accept)
{
    QString offeredPrinter;
    // The watch must be running before the action is triggered. Print opens the dialog modally and
    // trigger() does not return until it closes, so the timer's ticks arrive inside the dialog's
    // own loop.
    QTimer dialogWatch;
    dialogWatch.callOnTimeout([&] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            // Stopping first keeps the next tick from answering the same dialog again.
            dialogWatch.stop();
            // The printer name is read before answer runs, since answer may change the selection.
            offeredPrinter = dialog->printer()->printerName();
            answer(*dialog);
        }
    });
    dialogWatch.start(20);
    trigger(window, "print");
    // Stays empty if no print dialog came up.
    return offeredPrinter;
}

// A widget of Qt's print dialog by the object name Qt gives it.
template <class Widget>
Widget *dialogWidget(QPrintDialog &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QLatin1String(name));
    // A missing widget is recorded as a failure and null is returned; callers then reject the
    // dialog so the print call returns.
    if (!widget)
        ADD_FAILURE() << "no " << name << " in the print dialog";
    return widget;
}

// How many pixels of the screenshot have the given colour.
int pixelsOfColour(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Reads each scan line as 32-bit pixels, so the image must already be in a 32-bit format
        // such as RGB32.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == colour;
    }
    return count;
}

} // namespace

TEST(Preview, ShowsThePagesAndPrintsANewBuildEachTime)
{
    PrintingReport report;
    previewWith(report, [&report](preview::PreviewWindow &window) {
        auto *view = window.findChild<QPrintPreviewWidget *>();
        ASSERT_TRUE(view);
        EXPECT_EQ(window.windowTitle(), report.title());
        // The preview must be on screen with both pages laid out before the screenshot and the
        // navigation checks.
        ASSERT_TRUE(waitFor([&] { return window.windowHandle()->isExposed() && view->pageCount() == 2; }));
        QThread::msleep(300); // let the X server draw what it was sent
        QCoreApplication::processEvents();

        // The shaded frame of the first page is on the screen.
        const QRect frame = window.frameGeometry();
        const QImage screenshot = window.screen()
                                      ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
        const QString screenshotPath = QDir::temp().filePath(QStringLiteral("preview-window.png"));
        screenshot.save(screenshotPath);
        // Well over a thousand pixels of the shaded colour show the first page's frame was
        // actually drawn.
        EXPECT_GT(pixelsOfColour(screenshot, qRgb(195, 203, 225)), 1000) << "see " << screenshotPath.toStdString();

        // Navigation offers only the pages there are.
        const auto enabled = [&window](const char *actionName) {
            return window.findChild<QAction *>(QLatin1String(actionName))->isEnabled();
        };
        // On page 1 of 2, the actions toward the start are disabled.
        EXPECT_FALSE(enabled("firstPage") || enabled("previousPage"));
        trigger(window, "nextPage");
        EXPECT_EQ(view->currentPage(), 2);
        EXPECT_EQ(window.findChild<QSpinBox *>(QStringLiteral("pageNumber"))->value(), 2);
        EXPECT_TRUE(enabled("firstPage") && enabled("previousPage"));
        EXPECT_FALSE(enabled("nextPage") || enabled("lastPage"));

        for (int print = 1; print <= 2; ++print) {
            SCOPED_TRACE(print);
            // The newest id before printing lets jobsAfter see only the job this print makes.
            const int before = newestJobId(fileQueue);
            EXPECT_EQ(printFromPreview(window), QLatin1String(fileQueue));
            // One build for the preview plus one per print, e.g. the second print brings the count
            // to 3.
            EXPECT_EQ(report.builds, 1 + print);
            const std::vector<Job> jobs = jobsAfter(fileQueue, before);
            ASSERT_EQ(jobs.size(), 1u);
            EXPECT_EQ(jobs.front().title, report.title());
            EXPECT_EQ(waitUntilDone(fileQueue, jobs.front().id).state, JobState::Completed);
            const QString output = outputFileOf(fileQueue);
            // "Build N" matching the build count shows the job printed a fresh build, not the
            // pages already shown.
            EXPECT_TRUE(pdfText(output, PdfTextOrder::Reading, 1).contains(QStringLiteral("Build %1").arg(1 + print)));
            // The dialog offers the queue's own default paper (Letter); the report keeps A4.
            EXPECT_TRUE(pdfPageSize(output).endsWith(QStringLiteral("(A4)"))) << pdfPageSize(output).toStdString();
        }
        trigger(window, "close");
    });
    // After the window has closed: the preview build plus two prints.
    EXPECT_EQ(report.builds, 3);
}

// What the dialog shows for copies, collating and sides, and what the job on
// the queue then carries.
TEST(Preview, PrintHonoursTheDialogsCopiesCollatingAndSides)
{
    const struct {
        int copies;
        bool collate;
        const char *sidesButton;
        const char *sides;
        const char *copyHandling; // none for one copy
    } cases[] = {
        {2, true, "duplexLong", "two-sided-long-edge", "separate-documents-collated-copies"},
        {3, false, "duplexShort", "two-sided-short-edge", "separate-documents-uncollated-copies"},
        {1, true, "noDuplex", "one-sided", nullptr},
    };
    PrintingReport report;
    previewWith(report, [&](preview::PreviewWindow &window) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.sides);
            const int before = newestJobId(fileQueue);
            printFromPreview(window, [&c](QPrintDialog &dialog) {
                auto *copies = dialogWidget<QSpinBox>(dialog, "copies");
                auto *collate = dialogWidget<QCheckBox>(dialog, "collate");
                auto *sides = dialogWidget<QRadioButton>(dialog, c.sidesButton);
                // Rejecting on a missing widget keeps the print from hanging. No job is then made,
                // and the size check below fails.
                if (!copies || !collate || !sides) {
                    dialog.reject();
                    return;
                }
                copies->setValue(c.copies);
                collate->setChecked(c.collate);
                sides->setChecked(true);
                dialog.accept();
            });
            const std::vector<Job> jobs = jobsAfter(fileQueue, before);
            ASSERT_EQ(jobs.size(), 1u);
            EXPECT_EQ(jobs.front().title, report.title());
            std::map<QString, QString> expected = {
                {QStringLiteral("copies"), QString::number(c.copies)},
                {QStringLiteral("sides"), QLatin1String(c.sides)},
                {QStringLiteral("media"), QStringLiteral("iso_a4_210x297mm")},
            };
            // For one copy the expected map has no multiple-document-handling, so the job must not
            // carry it.
            if (c.copyHandling)
                expected[QStringLiteral("multiple-document-handling")] = QLatin1String(c.copyHandling);
            // All four attribute names are asked for every time; the result must equal the
            // expected map exactly.
            EXPECT_EQ(jobAttributes(jobs.front().id, {QStringLiteral("copies"), QStringLiteral("sides"),
                                                      QStringLiteral("media"),
                                                      QStringLiteral("multiple-document-handling")}),
                      expected);
            EXPECT_EQ(waitUntilDone(fileQueue, jobs.front().id).state, JobState::Completed);
        }
        trigger(window, "close");
    });
}

// Print to file in the dialog writes the program's own PDF there; no job.
// Print to file in the dialog writes the program's own PDF there; no job.
// Without a print server at all the dialog still prints to a file: only a
// server that is there and does not answer keeps the dialog shut.
TEST(Preview, PrintToFileWritesTheProgramsPdf)
{
    for (const bool withServer : {true, false}) {
        SCOPED_TRACE(withServer ? "with the print server" : "without a print server");
        QTemporaryDir directory;
        const QString pdf = directory.filePath(QStringLiteral("printed.pdf"));
        PrintingReport report;
        const int before = newestJobId(fileQueue);
        {
            // The override is emplaced only for the case without a server. The enclosing braces
            // end it before the assertions.
            std::optional<CupsServerOverride> noServer;
            if (!withServer)
                noServer.emplace(QStringLiteral("/nonexistent/cups.sock"));
            previewWith(report, [&pdf](preview::PreviewWindow &window) {
                printFromPreview(window, [&pdf](QPrintDialog &dialog) {
                    auto *printers = dialogWidget<QComboBox>(dialog, "printers");
                    auto *fileName = dialogWidget<QLineEdit>(dialog, "filename");
                    if (!printers || !fileName) {
                        dialog.reject();
                        return;
                    }
                    printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)", last
                    fileName->setText(pdf);
                    dialog.accept();
                });
                trigger(window, "close");
            });
        }
        // One build for the preview and one for the print to file.
        EXPECT_EQ(report.builds, 2);
        // Printing to a file puts nothing on the default queue.
        EXPECT_TRUE(jobsAfter(fileQueue, before).empty());
        // The producer string shows the file is the program's own PDF.
        EXPECT_TRUE(pdfProducer(pdf).startsWith(QLatin1String("BillPrintQZMW"))) << pdfProducer(pdf).toStdString();
        EXPECT_EQ(pdfPageCount(pdf), 2);
        EXPECT_TRUE(pdfPageSize(pdf).endsWith(QStringLiteral("(A4)"))) << pdfPageSize(pdf).toStdString();
        EXPECT_TRUE(pdfText(pdf, PdfTextOrder::Reading, 1).contains(QStringLiteral("Build 2")));
    }
}

TEST(Preview, SavesThePagesShownAsPdf)
{
    QTemporaryDir directory;
    const QString pdf = directory.filePath(QStringLiteral("preview.pdf"));
    PrintingReport report;
    previewWith(report, [&pdf](preview::PreviewWindow &window) {
        // Saving writes the pages already built, so the build count stays at 1 and the text reads
        // "Build 1".
        window.saveAsPdf(pdf);
        window.close();
    });
    EXPECT_EQ(report.builds, 1);
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_TRUE(pdfText(pdf, PdfTextOrder::Reading, 1).contains(QStringLiteral("Build 1")));
}

TEST(Preview, FailedPrintClosesTheWindowAndRaisesItsError)
{
    PrintingReport report;
    // The second build is the first print after the preview's, so the print is what fails.
    report.failingBuild = 2;
    const int before = newestJobId(fileQueue);
    // The build's error comes out of previewPages itself; the scenario does not close the window.
    EXPECT_EQ(errorOf([&] { previewWith(report, [](preview::PreviewWindow &window) { printFromPreview(window); }); }),
              QStringLiteral("mdtTemp3: Field 'c_col41' not found"));
    EXPECT_TRUE(jobsAfter(fileQueue, before).empty());
}

// The program's close request ends every event loop through
// QCoreApplication::exit(), also while the print dialog is up over the preview.
TEST(Preview, ReturnsWhenTheApplicationExits)
{
    PrintingReport report;
    const int before = newestJobId(fileQueue);
    previewWith(report, [](preview::PreviewWindow &window) {
        // Exiting while the dialog is up must unwind both the dialog and the preview. No print
        // build runs, so only the preview's build is counted.
        printFromPreview(window, [](QPrintDialog &) { QCoreApplication::exit(0); });
    });
    EXPECT_EQ(report.builds, 1);
    EXPECT_TRUE(jobsAfter(fileQueue, before).empty());

    // Until the application's own loop has run, every event loop would return at once.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // Returns as soon as the queued exit runs, leaving the application in a state where later
    // event loops do not return at once.
    QCoreApplication::exec();
}

TEST(Preview, NeedsADisplay)
{
    WithoutDisplay headless;
    PrintingReport report;
    // The error comes before anything is built, so builds stays 0.
    EXPECT_EQ(errorOf([&] { previewPages(documentSession(), report.builder(), {report.title()}); }),
              QStringLiteral("The print preview needs a display"));
    EXPECT_EQ(report.builds, 0);
}
