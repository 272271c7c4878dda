/*
 * Tests printPages, which prints a report without a preview, against real print queues.
 * printAndWait takes the newest job id on a queue, prints, expects exactly one new job and waits
 * for it to finish. The default printer's job is checked for its title, sheet, copies and sides,
 * and its output for the program's own PDF. Other cases cover named printers, with an unknown or a
 * rejecting name reported as an error and never sent to the default queue. A missing default or a
 * missing server are told apart in their messages, a failed build sends nothing, and
 * ProgressWindowWatcher confirms the progress window is shown only while a display exists.
 */
#include "DocumentWriter.h"
#include "JobAttributes.h"
#include "PdfFiles.h"
#include "PrintServices.h"
#include "PrintingReport.h"
#include "preview/PrintProgressWindow.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <optional>

using namespace printservices;

namespace {

// Prints the report and waits for the one job it should have made on `queue`.
Job printAndWait(PrintingReport &report, const QString &printerName, const char *queue)
{
    // Jobs newer than this id are the ones this print made.
    const int before = newestJobId(queue);
    printPages(documentSession(), report.builder(), {report.title()}, printerName);
    const std::vector<Job> jobs = jobsAfter(queue, before);
    EXPECT_EQ(jobs.size(), 1u) << "jobs on " << queue;
    // With no job a default Job is returned, so the caller's checks fail instead of reading past
    // the end.
    return jobs.empty() ? Job() : waitUntilDone(queue, jobs.front().id);
}

} // namespace

TEST(Print, DefaultPrinterPrintsEveryPageAsOneJobNamedAfterTheTitle)
{
    PrintingReport report;
    // An empty printer name means the default printer, here fileQueue.
    const Job job = printAndWait(report, QString(), fileQueue);

    EXPECT_EQ(job.state, JobState::Completed);
    EXPECT_EQ(job.title, report.title());
    // Printing without a preview builds the document once.
    EXPECT_EQ(report.builds, 1);

    // As the batch's jobs: the report's sheet, one copy, one side.
    const std::map<QString, QString> attributes =
        jobAttributes(job.id, {QStringLiteral("media"), QStringLiteral("copies"), QStringLiteral("sides")});
    // One copy, one side and the report's own A4 sheet, as jobs of the batch carry.
    EXPECT_EQ(attributes, (std::map<QString, QString>{{QStringLiteral("media"), QStringLiteral("iso_a4_210x297mm")},
                                                       {QStringLiteral("copies"), QStringLiteral("1")},
                                                       {QStringLiteral("sides"), QStringLiteral("one-sided")}}));

    // The program's own PDF, as the queue passed it on.
    const QString output = outputFileOf(fileQueue);
    // The producer string shows the queue passed the program's own PDF on unchanged rather than a
    // rewritten one.
    EXPECT_TRUE(pdfProducer(output).startsWith(QLatin1String("BillPrintQZMW"))) << pdfProducer(output).toStdString();
    EXPECT_EQ(pdfPageCount(output), 2);
    EXPECT_TRUE(pdfPageSize(output).endsWith(QStringLiteral("(A4)"))) << pdfPageSize(output).toStdString();
    const QString firstPage = pdfText(output, PdfTextOrder::Reading, 1);
    // Both pages carry their mixed Chinese and Latin text, each on its own page.
    EXPECT_TRUE(firstPage.contains(QStringLiteral("打印测试 First page"))) << firstPage.toStdString();
    EXPECT_TRUE(firstPage.contains(QStringLiteral("Build 1"))) << firstPage.toStdString();
    EXPECT_TRUE(pdfText(output, PdfTextOrder::Reading, 2).contains(QStringLiteral("Second page 第二页")));
}

TEST(Print, NamedPrinter)
{
    struct Case {
        const char *printer;
        const char *error; // the start of the error, or none
    };
    // Only the start of each error is compared. A null error means the print must succeed on that
    // queue.
    const Case cases[] = {
        {cupsPdfQueue, nullptr},
        {"NoSuchPrinter", "No printer named NoSuchPrinter is set up"},
        {rejectingQueue, "The printer BillPrintRejecting did not accept the print job"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printer);
        PrintingReport report;
        // Taken for every case, so any job that falls back to the default queue would show up
        // below.
        const int defaultQueueBefore = newestJobId(fileQueue);
        if (!c.error) {
            EXPECT_EQ(printAndWait(report, QLatin1String(c.printer), c.printer).state,
                      JobState::Completed);
        } else {
            const QString error = errorOf([&] { printPages(documentSession(), report.builder(), {report.title()}, QLatin1String(c.printer)); });
            EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();
        }
        // A name that is not set up never falls back to the default printer.
        EXPECT_TRUE(jobsAfter(fileQueue, defaultQueueBefore).empty());
    }
}

TEST(Print, NoDefaultPrinterOrNoServerIsAnErrorAndPrintsNothing)
{
    // "No default printer" only from a server that answered: one with a queue
    // none of which is the default. No server at all is another matter.
    const struct {
        QString server;
        QString error;
    } cases[] = {
        {noDefaultServer(), QStringLiteral("No default printer is set up")},
        {QStringLiteral("/nonexistent/cups.sock"),
         QStringLiteral("The print system cannot be reached (CUPS at /nonexistent/cups.sock): no connection")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.server.toStdString());
        // For the body of the loop, the program talks to c.server instead of the usual print
        // server.
        CupsServerOverride useServer(c.server);
        // The baseline is taken on notDefaultQueue, the queue present but not default, to show
        // nothing was sent there.
        const int before = newestJobId(notDefaultQueue);
        PrintingReport report;
        EXPECT_EQ(errorOf([&] { printPages(documentSession(), report.builder(), {report.title()}, QString()); }), c.error);
        EXPECT_TRUE(jobsAfter(notDefaultQueue, before).empty());
    }
}

TEST(Print, FailedBuildSendsNothing)
{
    PrintingReport report;
    // The first and only build fails, so the error comes before anything reaches a queue.
    report.failingBuild = 1;
    const int before = newestJobId(fileQueue);
    EXPECT_EQ(errorOf([&] { printPages(documentSession(), report.builder(), {report.title()}, QString()); }), QStringLiteral("mdtTemp3: Field 'c_col41' not found"));
    EXPECT_TRUE(jobsAfter(fileQueue, before).empty());
}

// Records the printing-progress windows that are shown.
class ProgressWindowWatcher : public QObject {
public:
    // Installed on the application, so Show events of progress windows created later are seen.
    // shown counts them.
    ProgressWindowWatcher() { qApp->installEventFilter(this); }
    int shown = 0;

    // True when any top-level PrintProgressWindow is currently visible.
    static bool windowUp()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<preview::PrintProgressWindow *>(window) && window->isVisible())
                return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every Show counts, so a window shown twice would count twice.
        if (event->type() == QEvent::Show && qobject_cast<preview::PrintProgressWindow *>(watched))
            ++shown;
        return false;
    }
};

TEST(Print, ProgressWindowIsUpWhileADisplayIsThere)
{
    for (const bool withDisplay : {true, false}) {
        SCOPED_TRACE(withDisplay ? "with display" : "without display");
        std::optional<WithoutDisplay> headless;
        if (!withDisplay)
            headless.emplace();
        ProgressWindowWatcher watcher;
        PrintingReport report;
        bool upWhileBuilding = false;
        // The previous onBuild, which counts builds, is copied into the wrapper and still called.
        // The wrapper records whether the progress window was up during the build.
        report.onBuild = [&, countBuild = report.onBuild] {
            upWhileBuilding = ProgressWindowWatcher::windowUp();
            countBuild();
        };
        EXPECT_EQ(printAndWait(report, QString(), fileQueue).state, JobState::Completed);
        // Exactly one progress window with a display, none without.
        EXPECT_EQ(watcher.shown, withDisplay ? 1 : 0);
        EXPECT_EQ(upWhileBuilding, withDisplay);
        // Down once the job is handed over.
        EXPECT_FALSE(ProgressWindowWatcher::windowUp());
        // No progress window remains among the top-level widgets, visible or not.
        for (QWidget *window : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<preview::PrintProgressWindow *>(window)) << "left behind";
    }
}
