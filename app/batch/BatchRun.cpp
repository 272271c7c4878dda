#include "app/batch/BatchRun.h"

#include "app/batch/BatchInputs.h"
#include "app/batch/BatchPlan.h"
#include "app/batch/BatchPrinter.h"
#include "app/batch/BatchTally.h"
#include "app/batch/BuildPipeline.h"
#include "app/batch/DocumentBuilder.h"
#include "app/batch/ReportLines.h"
#include "app/batch/TerminalProgress.h"
#include "app/batch/WindowProgress.h"
#include "app/ServiceContactSettings.h"
#include "platform/Exception.h"
#include "platform/FileNames.h"
#include "platform/FileReplacement.h"
#include "preview/DisplayAvailability.h"
#include "print/PrintDestination.h"
#include "documents/DocumentFaces.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>

namespace {

constexpr qint64 ProgressIntervalMs = 100;
// After a stop, what is being built or sent has this long to finish.
constexpr qint64 StopGraceMs = 10000;

void writeLine(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// The inputs of the command line, then of the list, of this run's shard; the
// report and the list are not taken from a folder. A run stopped while the
// list is read is an Exception: nothing was started.
std::vector<BatchInput> inputsOf(const BatchOptions &options, const std::function<bool()> &keepReading)
{
    std::vector<BatchInput> entries = BatchInputs::fromPaths(options.paths);
    if (!options.filesFrom.isEmpty()) {
        const std::optional<QByteArray> list = BatchInputs::readList(options.filesFrom, keepReading);
        if (!list)
            throw Exception(QStringLiteral("The run was stopped while the list %1 was being read; no file was started.")
                                .arg(FileNames::readable(options.filesFrom)));
        const std::vector<BatchInput> listed = BatchInputs::parseList(
            *list, options.nullSeparated ? BatchInputs::ListFormat::NulSeparated : BatchInputs::ListFormat::Lines);
        entries.insert(entries.end(), listed.begin(), listed.end());
    }
    std::vector<FileIdentity> leftOut;
    for (const QByteArray &path : {options.reportPath, options.filesFrom}) {
        if (const std::optional<FileIdentity> file = path == "-" ? std::nullopt : FileIdentity::at(path))
            leftOut.push_back(*file);
    }
    std::vector<BatchInput> inputs = BatchInputs::expand(entries, leftOut);
    std::erase_if(inputs, [&options](const BatchInput &input) { return !options.shard.takes(input.path); });
    return inputs;
}

// The PDF folder, opened once for the whole run.
std::unique_ptr<OutputFolder> pdfFolderOf(const QByteArray &path)
{
    struct stat status = {};
    if (path.isEmpty())
        return nullptr;
    if (::stat(path.constData(), &status) != 0)
        throw Exception(QStringLiteral("The PDF folder %1 does not exist").arg(FileNames::readable(path)));
    if (!S_ISDIR(status.st_mode))
        throw Exception(QStringLiteral("The PDF folder %1 is not a folder").arg(FileNames::readable(path)));
    return std::make_unique<OutputFolder>(path);
}

std::unique_ptr<ProgressDisplay> progressDisplay(std::size_t total)
{
    if (preview::displayAvailable())
        return std::make_unique<WindowProgress>(QStringLiteral("%1 documents").arg(total));
    if (TerminalProgress::wantedOn(stderr))
        return std::make_unique<TerminalProgress>(stderr);
    return nullptr;
}

// The line a log gets when a wait for room on the print queue starts (the
// batch's jobs on it) or ends (0).
QString waitLine(const QString &queue, std::size_t queuedJobs)
{
    if (queuedJobs == 0)
        return QStringLiteral("The wait for room on the print queue %1 has ended").arg(queue);
    return QStringLiteral("Waiting for room on the print queue %1: %2 jobs of this batch are on it")
        .arg(queue)
        .arg(queuedJobs);
}

// What finishing an outcome leaves to the rest of the batch.
enum class NextStep {
    GoOn,
    StopAfterThis,  // the print system is lost: no further job can be sent
    StopBeforeThis, // a wait for room on the print queue was given up: the outcome is not finished
};

// The steps of an outcome that happen in input order: the print job, then
// deleting the bill data file once its document exists.
NextStep finishInOrder(DocumentOutcome &outcome, BatchPrinter *printer)
{
    using Status = DocumentOutcome::Status;
    NextStep next = NextStep::GoOn;
    if (outcome.status == Status::Done && printer) {
        try {
            const std::optional<int> jobId = printer->print(outcome.printDocument, outcome.title);
            if (!jobId)
                return NextStep::StopBeforeThis;
            outcome.jobId = *jobId;
        } catch (const print::PrintDestination::ServerLost &error) {
            outcome.status = Status::Failed;
            outcome.message = error.message();
            next = NextStep::StopAfterThis;
        } catch (const Exception &error) {
            outcome.status = Status::Failed;
            outcome.message = error.message();
        }
        outcome.printDocument.clear();
    }
    if (outcome.file && (outcome.status == Status::Done || outcome.status == Status::NoDocument)) {
        if (const std::optional<QString> kept = outcome.file->deleteIfUnchanged())
            outcome.message = *kept;
        else
            outcome.fileDeleted = true;
    }
    outcome.file.reset();
    return next;
}

// Writes the report line of an outcome; false when it cannot be written. Then
// the operator is told, and a file already deleted is named here, as it is in
// no report.
bool reported(ReportLines &report, const QByteArray &inputPath, const DocumentOutcome &outcome)
{
    try {
        report.write(inputPath, outcome);
        return true;
    } catch (const Exception &error) {
        writeLine(error.message());
        if (outcome.fileDeleted)
            writeLine(QStringLiteral("%1: finished and deleted, but missing from the report")
                          .arg(FileNames::readable(inputPath)));
        return false;
    }
}

} // namespace

BatchRun::BatchRun(BatchOptions options)
    : options_(std::move(options)), writer_(documentFont, pdf::Writer::Workload::ManyDocuments)
{
    stopGrace_.setSingleShot(true);
    QObject::connect(&stopGrace_, &QTimer::timeout, [this] {
        if (pipeline_)
            pipeline_->abandon();
    });
}

void BatchRun::stop()
{
    if (stopRequested_)
        return;
    stopRequested_ = true;
    stopDeadline_.setRemainingTime(StopGraceMs);
    stopGrace_.start(int(StopGraceMs));
    if (pipeline_)
        pipeline_->stop();
}

bool BatchRun::pastStopGrace() const
{
    return stopRequested_ && stopDeadline_.hasExpired();
}

int BatchRun::exec()
{
    std::vector<BatchInput> inputs;
    std::unique_ptr<OutputFolder> pdfFolder;
    std::optional<ReportLines> report;
    std::optional<BatchPrinter> printer;
    std::optional<BuildPipeline> pipeline;
    std::unique_ptr<ProgressDisplay> progress;
    QElapsedTimer sinceShown;
    BatchTally tally(0);
    std::size_t queuedJobsWaitedOn = 0; // while waiting for room on the print queue
    const auto showProgress = [&] {
        if (progress && (!sinceShown.isValid() || sinceShown.elapsed() >= ProgressIntervalMs)) {
            progress->show(tally, queuedJobsWaitedOn);
            sinceShown.start();
        }
    };
    // Close requests and the window while the print system keeps a call
    // waiting; false once what is in progress has had its time after a stop.
    const auto keepWaiting = [&] {
        QCoreApplication::processEvents();
        showProgress();
        return !pastStopGrace();
    };

    // A close request while the list is still being read ends the run
    // before any input starts.
    const auto keepReading = [this] {
        QCoreApplication::processEvents();
        return !stopRequested_;
    };

    ServiceContact contact;
    try {
        contact = ServiceContactSettings::load();
        pdfFolder = pdfFolderOf(options_.pdfDirectory);
        requireDocumentFaces();
        inputs = planBatch(inputsOf(options_, keepReading), pdfFolder.get(),
                           {options_.reportPath, options_.filesFrom});
        requireUsableReport(options_.reportPath);
        if (!pdfFolder) {
            // A log gets a line when a wait starts and ends; a terminal or
            // the window shows it in the progress.
            const bool waitsLogged = !TerminalProgress::wantedOn(stderr);
            const auto waiting = [&, waitsLogged](std::size_t queuedJobs) {
                if (waitsLogged && (queuedJobs == 0) != (queuedJobsWaitedOn == 0))
                    writeLine(waitLine(printer->name(), queuedJobs));
                queuedJobsWaitedOn = queuedJobs;
                sinceShown.invalidate();
                showProgress();
            };
            printer.emplace(options_.printerName, std::size_t(options_.maxQueued), keepWaiting,
                            [this] { return !stopRequested_; }, waiting);
        }
        if (!options_.reportPath.isEmpty())
            report.emplace(options_.reportPath);
        const auto makeBuilder = [this, contact, folder = pdfFolder.get()] {
            return std::make_unique<DocumentBuilder>(writer_, options_.fieldSeparator, options_.quoteMark, contact,
                                                     folder);
        };
        pipeline.emplace(inputs, options_.jobs, makeBuilder,
                         BuildPipeline::LookAheadPerWorker * std::size_t(options_.jobs));
    } catch (const BatchConflict &error) {
        // The command line names one file for two purposes.
        writeLine(error.message());
        return 2;
    } catch (const Exception &error) {
        // Nothing has been read yet, and nothing is deleted.
        writeLine(error.message());
        return 1;
    }

    tally = BatchTally(inputs.size());
    progress = progressDisplay(inputs.size());
    // Shown from the start, and also while the next document in order is
    // being waited for.
    showProgress();
    QTimer progressTimer;
    QObject::connect(&progressTimer, &QTimer::timeout, showProgress);
    progressTimer.start(int(ProgressIntervalMs));
    pipeline_ = &*pipeline;
    if (stopRequested_)
        pipeline->stop();
    try {
        for (std::size_t index = 0; index < inputs.size() && !pastStopGrace(); ++index) {
            std::optional<DocumentOutcome> outcome = pipeline->takeNext();
            if (!outcome)
                break;
            if (outcome->notBillData) {
                // Said once, here; no input of the batch, so in no count.
                writeLine(QStringLiteral("%1 is a report of this program, not bill data: left out")
                              .arg(FileNames::readable(inputs[index].path)));
                tally.leaveOut();
                continue;
            }
            const NextStep next = finishInOrder(*outcome, printer ? &*printer : nullptr);
            if (next == NextStep::StopBeforeThis)
                break;
            tally.count(inputs[index].path, *outcome);
            const bool reportKept = !report || reported(*report, inputs[index].path, *outcome);
            if (next == NextStep::StopAfterThis || !reportKept) {
                // Nothing more is finished: no job could be sent, or none would be in the report.
                stop();
                break;
            }
            keepWaiting();
        }
    } catch (const std::bad_alloc &) {
        // Short of memory between documents: the rest are kept, as after a stop.
        stop();
        writeLine(QStringLiteral("Not enough memory to build the document."));
    }
    // Workers still building after the stop's grace cannot be interrupted:
    // the run ends without them, and their files are kept.
    const bool workersEnded = !stopRequested_ || pipeline->waitForWorkers(stopDeadline_);
    pipeline_ = nullptr;
    progressTimer.stop();
    if (progress)
        progress->finish();

    writeLine(tally.summary());
    for (const QString &problem : tally.problems())
        writeLine(problem);
    if (tally.finished() < tally.total())
        writeLine(QStringLiteral("Stopped: %1 files were not finished and are kept")
                      .arg(tally.total() - tally.finished()));
    const int status = tally.allDone() ? 0 : 1;
    if (!workersEnded) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
