#pragma once

#include "app/batch/BatchEvents.h"
#include "app/batch/BatchInput.h"
#include "app/batch/BatchOptions.h"
#include "app/batch/BatchPrinter.h"
#include "app/batch/BatchTally.h"
#include "app/batch/BuildPipeline.h"
#include "app/batch/DocumentFinisher.h"
#include "app/batch/ListReader.h"
#include "app/batch/PrintQueue.h"
#include "app/batch/ProgressDisplay.h"
#include "app/batch/ReportLines.h"
#include "app/PdfPasswordRule.h"
#include "documents/ServiceContact.h"
#include "pdf/Writer.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Error;
class OutputFolder;

// What a batch works with besides its command line: the program's own, or a
// test's stand-ins.
struct BatchSurroundings {
    // Opens the queue a printing batch sends its jobs to; `keepAnswering` is
    // asked while a call to it waits and says false to give it up.
    std::function<std::unique_ptr<PrintQueue>(const QString &printerName, std::function<bool()> keepAnswering)>
        openPrintQueue = openCupsQueue;
    // Takes up a close request that came while a call to the print system
    // holds the batch, the loop not running: true when one did.
    std::function<bool()> takeCloseRequest = [] { return false; };
    // Where the operator's lines go: the progress, the waits, the summary.
    std::FILE *messages = stderr;
};

// A batch from its command line to its exit status: reads the list, lists
// the inputs, builds their documents on worker threads and finishes each in
// input order (sends it to the printer, deletes the bill data file, writes
// its report line, counts it), then writes the summary.
//
// One loop runs it: it finishes what can be finished without waiting, then
// waits for the next thing that happens (BatchEvent) and takes it in. Nothing
// else waits, and nothing runs the loop from inside it; only the calls to
// the print system block, each for at most its deadline.
//
// Exit status 0 when every input is done or names no document, else 1; 2
// when the command line names one file for two purposes (the report is an
// input or a PDF file) or a report it must not write (no regular file, a
// symbolic link, a file that is not a report): nothing is read.
class BatchRun {
public:
    explicit BatchRun(BatchOptions options, BatchSurroundings surroundings = {});
    ~BatchRun();
    BatchRun(const BatchRun &) = delete;
    BatchRun &operator=(const BatchRun &) = delete;

    int exec();

    // A close request (SIGTERM, SIGINT, SIGHUP), taken in by the loop in its
    // turn: no input starts after it; those being built or sent have 10
    // seconds to finish, the rest stay where they are (one waiting for room
    // on the print queue at once). A run whose workers are still building
    // then ends without them. While the list is read, it ends the run before
    // any input is started.
    void requestClose();

private:
    enum class Stage {
        Starting, // the list, when there is one, is being read
        Building,
        Over,
    };

    void prepare();
    void readList();
    void start();
    void endBeforeStart(const Error &error);
    void handle(BatchEvent event);
    void finishWhatIsReady();
    void showWait(std::size_t queuedJobs);
    void showProgress();
    void stop();
    bool pastStopGrace() const;
    bool keepAnswering();
    int endOfBatch();
    void writeLine(const QString &line) const;

    BatchOptions options_;
    BatchSurroundings surroundings_;
    // Writes every document's PDF, on any worker.
    const pdf::Writer writer_;
    // A log, not a terminal, gets a line when a wait for room starts and ends.
    const bool waitsLogged_;
    BatchEvents events_;
    QTimer progressTimer_;
    QTimer queueCheck_;
    QTimer stopGrace_;

    Stage stage_ = Stage::Starting;
    int status_ = 1; // of a run that ends before it starts its documents

    // Made before the first document.
    ServiceContact contact_;
    std::optional<PdfPasswordRule> passwordRule_; // with --encrypt
    std::unique_ptr<OutputFolder> pdfFolder_;
    std::unique_ptr<ListReader> list_; // while it is read
    std::vector<BatchInput> inputs_;
    std::optional<BatchPrinter> printer_;
    std::optional<ReportLines> report_;
    std::optional<BatchTally> tally_;
    std::optional<DocumentFinisher> finisher_;
    std::unique_ptr<ProgressDisplay> progress_;
    std::optional<BuildPipeline> pipeline_; // last: its workers use the above

    // Finishing in input order.
    std::size_t nextInput_ = 0;
    std::optional<DocumentOutcome> waitingOutcome_; // built, and waiting for room on the print queue
    std::size_t queuedJobsWaitedOn_ = 0;             // the batch's jobs there, while it waits
    bool roomCheckDue_ = false;

    bool stopRequested_ = false;
    QDeadlineTimer stopDeadline_;
};
