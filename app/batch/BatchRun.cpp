#include "BatchRun.h"

#include "BatchInputs.h"
#include "BatchPlan.h"
#include "BatchTally.h"
#include "BuildPipeline.h"
#include "PrintJobs.h"
#include "ReportLines.h"
#include "TerminalProgress.h"
#include "WindowProgress.h"
#include "app/ServiceContactSettings.h"
#include "platform/Exception.h"
#include "platform/FileNames.h"
#include "platform/FileReplacement.h"
#include "platform/quickreport/output/DisplayAvailability.h"
#include "platform/quickreport/TextMetrics.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <optional>

namespace {

constexpr qint64 ProgressIntervalMs = 100;

void writeLine(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// The inputs of the command line, then of the list; the report and the list
// are not taken from a folder.
std::vector<BatchInput> inputsOf(const BatchOptions &options)
{
    std::vector<BatchInput> entries = BatchInputs::fromPaths(options.paths);
    if (!options.filesFrom.isEmpty()) {
        const std::vector<BatchInput> listed = BatchInputs::parseList(
            BatchInputs::readList(options.filesFrom),
            options.nullSeparated ? BatchInputs::ListFormat::NulSeparated : BatchInputs::ListFormat::Lines);
        entries.insert(entries.end(), listed.begin(), listed.end());
    }
    std::vector<FileIdentity> leftOut;
    for (const QByteArray &path : {options.reportPath, options.filesFrom}) {
        if (const std::optional<FileIdentity> file = path == "-" ? std::nullopt : FileIdentity::at(path))
            leftOut.push_back(*file);
    }
    return BatchInputs::expand(entries, leftOut);
}

// The PDF folder, opened once for the whole run.
std::unique_ptr<OutputFolder> pdfFolderOf(const QByteArray &path)
{
    struct stat status = {};
    if (path.isEmpty())
        return nullptr;
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        throw Exception(QStringLiteral("The PDF folder %1 does not exist").arg(FileNames::readable(path)));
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
// deleting the bill data file once its document exists.
void finishInOrder(DocumentOutcome &outcome, PrintJobs *printJobs)
{
    using Status = DocumentOutcome::Status;
    if (outcome.status == Status::Done && printJobs) {
        try {
            outcome.jobId = printJobs->submit(outcome.printDocument, outcome.title);
        } catch (const Exception &error) {
            outcome.status = Status::Failed;
            outcome.message = error.message();
        }
        outcome.printDocument.clear();
    }
    if (outcome.file && (outcome.status == Status::Done || outcome.status == Status::NoDocument)) {
        if (const std::optional<QString> kept = outcome.file->deleteIfUnchanged())
            outcome.message = *kept;
    }
    outcome.file.reset();
}

} // namespace

BatchRun::BatchRun(BatchOptions options) : options_(std::move(options)) {}

void BatchRun::stop()
{
    stopRequested_ = true;
}

int BatchRun::exec()
{
    std::vector<BatchInput> inputs;
    std::unique_ptr<OutputFolder> pdfFolder;
    std::optional<ReportLines> report;
    std::optional<PrintJobs> printJobs;
    ServiceContact contact;
    try {
        requireUsableReport(options_.reportPath);
        contact = ServiceContactSettings::load();
        pdfFolder = pdfFolderOf(options_.pdfDirectory);
        qr::requireReportFaces();
        inputs = planBatch(inputsOf(options_), pdfFolder.get(), {options_.reportPath, options_.filesFrom});
        if (!pdfFolder)
            printJobs.emplace(options_.printerName);
        if (!options_.reportPath.isEmpty())
            report.emplace(options_.reportPath);
    } catch (const BatchConflict &error) {
        // The command line names one file for two purposes.
        writeLine(error.message());
        return 2;
    } catch (const Exception &error) {
        // Nothing has been read yet, and nothing is deleted.
        writeLine(error.message());
        return 1;
    }

    BatchTally tally(inputs.size());
    std::unique_ptr<ProgressDisplay> progress = progressDisplay(inputs.size());
    QElapsedTimer sinceShown;
    BuildPipeline pipeline(inputs, options_.jobs, options_.fieldSeparator, options_.quoteMark, contact,
                           pdfFolder.get());
    const auto keepUp = [&] {
        QCoreApplication::processEvents(); // close requests, the window
        if (stopRequested_)
            pipeline.stop();
        if (progress && (!sinceShown.isValid() || sinceShown.elapsed() >= ProgressIntervalMs)) {
            progress->show(tally);
            sinceShown.start();
        }
    };

    std::size_t index = 0;
    try {
        for (; index < inputs.size(); ++index) {
            std::optional<DocumentOutcome> outcome = pipeline.take(index, keepUp);
            if (!outcome)
                break;
            finishInOrder(*outcome, printJobs ? &*printJobs : nullptr);
            if (report)
                report->write(inputs[index].path, *outcome);
            tally.count(inputs[index].path, *outcome);
            keepUp();
        }
    } catch (const Exception &error) {
        // The report cannot be written: stop rather than lose track of what was done.
        pipeline.stop();
        writeLine(error.message());
    }
    if (progress)
        progress->finish();

    writeLine(tally.summary());
    for (const QString &problem : tally.problems())
        writeLine(problem);
    if (index < inputs.size())
        writeLine(QStringLiteral("Stopped: %1 files were not started and are kept").arg(inputs.size() - index));
    return tally.allDone() ? 0 : 1;
}
