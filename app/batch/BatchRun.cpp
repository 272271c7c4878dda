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
#include "platform/quickreport/output/DisplayAvailability.h"
#include "platform/quickreport/TextMetrics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <new>
#include <optional>

namespace {

constexpr qint64 ProgressIntervalMs = 100;

void writeLine(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

QByteArrayList inputPaths(const BatchOptions &options)
{
    QByteArrayList paths = BatchInputs::expand(options.paths);
    if (options.filesFrom.isEmpty())
        return paths;
    QFile list;
    const bool opened = options.filesFrom == "-" ? list.open(stdin, QIODevice::ReadOnly)
                                                 : (list.setFileName(QFile::decodeName(options.filesFrom)),
                                                    list.open(QIODevice::ReadOnly));
    if (!opened)
        throw Exception(QStringLiteral("Cannot read the list %1: %2")
                            .arg(QFile::decodeName(options.filesFrom), list.errorString()));
    paths.append(BatchInputs::expand(BatchInputs::readList(list)));
    return paths;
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
    std::optional<ReportLines> report;
    std::optional<PrintJobs> printJobs;
    ServiceContact contact;
    try {
        contact = ServiceContactSettings::load();
        if (!options_.pdfDirectory.isEmpty() && !QFileInfo(QFile::decodeName(options_.pdfDirectory)).isDir())
            throw Exception(QStringLiteral("The PDF folder %1 does not exist")
                                .arg(QFile::decodeName(options_.pdfDirectory)));
        qr::requireReportFaces();
        inputs = planBatch(inputPaths(options_), options_.pdfDirectory);
        if (options_.pdfDirectory.isEmpty())
            printJobs.emplace(options_.printerName);
        if (!options_.reportPath.isEmpty())
            report.emplace(options_.reportPath);
    } catch (const Exception &error) {
        // Nothing has been read yet, and nothing is deleted.
        writeLine(error.message());
        return 1;
    }

    BatchTally tally(inputs.size());
    std::unique_ptr<ProgressDisplay> progress = progressDisplay(inputs.size());
    QElapsedTimer sinceShown;
    std::optional<BuildPipeline> started;
    try {
        started.emplace(inputs, options_.jobs, options_.fieldSeparator, options_.quoteMark, contact);
    } catch (const Exception &error) {
        writeLine(error.message());
        return 1;
    }
    BuildPipeline &pipeline = *started;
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
    } catch (const std::bad_alloc &) {
        pipeline.stop();
        writeLine(QStringLiteral("Not enough memory to build the document."));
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
