#include "BatchRun.h"

#include "BatchInputs.h"
#include "BatchPlan.h"
#include "BatchTally.h"
#include "BuildPipeline.h"
#include "DocumentBuilder.h"
#include "ReportLines.h"
#include "TerminalProgress.h"
#include "WindowProgress.h"
#include "app/ServiceContactSettings.h"
#include "platform/Exception.h"
#include "platform/FileNames.h"
#include "platform/FileReplacement.h"
#include "platform/quickreport/output/DisplayAvailability.h"
#include "platform/quickreport/output/PrintDestination.h"
#include "platform/quickreport/TextMetrics.h"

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

// The inputs of the command line, then of the list; the report and the list
// are not taken from a folder, nor is any report of this program. A run
// stopped while the list is read is an Exception: nothing was started.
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
    for (const QByteArray &report : BatchInputs::takeOutReports(inputs))
        writeLine(QStringLiteral("%1 is a report of this program, not bill data: left out")
                      .arg(FileNames::readable(report)));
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
    if (qr::displayAvailable())
        return std::make_unique<WindowProgress>(QStringLiteral("%1 documents").arg(total));
    if (TerminalProgress::wantedOn(stderr))
        return std::make_unique<TerminalProgress>(stderr);
    return nullptr;
}

// The steps of an outcome that happen in input order: the print job, then
// deleting the bill data file once its document exists. False when the print
// system is lost, so that no further job can be sent.
bool finishInOrder(DocumentOutcome &outcome, qr::PrintDestination *printJobs)
{
    using Status = DocumentOutcome::Status;
    bool printSystemKept = true;
    if (outcome.status == Status::Done && printJobs) {
        try {
            outcome.jobId = printJobs->submit(outcome.printDocument, outcome.title);
        } catch (const qr::PrintDestination::ServerLost &error) {
            outcome.status = Status::Failed;
            outcome.message = error.message();
            printSystemKept = false;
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
    return printSystemKept;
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

BatchRun::BatchRun(BatchOptions options) : options_(std::move(options))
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
    std::optional<qr::PrintDestination> printJobs;
    std::optional<BuildPipeline> pipeline;
    std::unique_ptr<ProgressDisplay> progress;
    QElapsedTimer sinceShown;
    BatchTally tally(0);
    const auto showProgress = [&] {
        if (progress && (!sinceShown.isValid() || sinceShown.elapsed() >= ProgressIntervalMs)) {
            progress->show(tally);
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
        qr::requireReportFaces();
        inputs = planBatch(inputsOf(options_, keepReading), pdfFolder.get(),
                           {options_.reportPath, options_.filesFrom});
        requireUsableReport(options_.reportPath);
        if (!pdfFolder)
            printJobs.emplace(options_.printerName, keepWaiting);
        if (!options_.reportPath.isEmpty())
            report.emplace(options_.reportPath);
        const auto makeBuilder = [this, contact, folder = pdfFolder.get()] {
            return std::make_unique<DocumentBuilder>(options_.fieldSeparator, options_.quoteMark, contact, folder);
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
            const bool printSystemKept = finishInOrder(*outcome, printJobs ? &*printJobs : nullptr);
            tally.count(inputs[index].path, *outcome);
            const bool reportKept = !report || reported(*report, inputs[index].path, *outcome);
            if (!printSystemKept || !reportKept) {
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
    if (tally.finished() < inputs.size())
        writeLine(QStringLiteral("Stopped: %1 files were not finished and are kept")
                      .arg(inputs.size() - tally.finished()));
    const int status = tally.allDone() ? 0 : 1;
    if (!workersEnded) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
