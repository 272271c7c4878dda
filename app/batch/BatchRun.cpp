#include "app/batch/BatchRun.h"

#include "app/batch/BatchInputs.h"
#include "app/batch/BatchPlan.h"
#include "app/batch/DocumentBuilder.h"
#include "app/batch/TerminalProgress.h"
#include "app/batch/WindowProgress.h"
#include "app/PdfPasswordSettings.h"
#include "app/ServiceContactSettings.h"
#include "documents/DocumentFaces.h"
#include "errors/CurrentException.h"
#include "errors/Error.h"
#include "platform/FileIdentity.h"
#include "platform/FileNames.h"
#include "platform/FileReplacement.h"
#include "preview/DisplayAvailability.h"

#include <cstdlib>
#include <new>
#include <utility>

#include <sys/stat.h>

namespace {

constexpr int ProgressIntervalMs = 100;
// How often a batch waiting for room on the print queue asks about its jobs.
constexpr int QueueCheckMs = 1000;
// After a stop, what is being built or sent has this long to finish.
constexpr int StopGraceMs = 10000;

// The inputs of the command line, then of the list, of this run's shard; the
// report and the list are not taken from a folder.
std::vector<BatchInput> inputsOf(const BatchOptions &options, const QByteArray &list)
{
    std::vector<BatchInput> entries = BatchInputs::fromPaths(options.paths);
    if (!options.filesFrom.isEmpty()) {
        const std::vector<BatchInput> listed = BatchInputs::parseList(
            list, options.nullSeparated ? BatchInputs::ListFormat::NulSeparated : BatchInputs::ListFormat::Lines);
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
        throw Error(ErrorKind::PdfFolderMissing, {FileNames::readable(path)});
    if (!S_ISDIR(status.st_mode))
        throw Error(ErrorKind::PdfFolderNotAFolder, {FileNames::readable(path)});
    return std::make_unique<OutputFolder>(path);
}

std::unique_ptr<ProgressDisplay> progressDisplay(std::size_t total, std::FILE *messages)
{
    if (preview::displayAvailable())
        return std::make_unique<WindowProgress>(QStringLiteral("%1 documents").arg(total));
    if (TerminalProgress::wantedOn(messages))
        return std::make_unique<TerminalProgress>(messages);
    return nullptr;
}

// The line a log gets when a wait for room on the print queue starts (the
// batch's jobs on it) or ends (0).
QString waitLine(const QString &queue, std::size_t queuedJobs)
{
    if (queuedJobs == 0)
        return QStringLiteral("The wait for room on the print queue %1 has ended").arg(queue);
    return QStringLiteral("Waiting for room on the print queue %1: %2 jobs of this batch are on it")
        .arg(queue, QString::number(queuedJobs));
}

void postOnTimeout(QTimer &timer, BatchEvents &events, BatchEvent event)
{
    QObject::connect(&timer, &QTimer::timeout, [&events, event] { events.post(event); });
}

} // namespace

BatchRun::BatchRun(BatchOptions options, BatchSurroundings surroundings)
    : options_(std::move(options)), surroundings_(std::move(surroundings)), writer_(documentFont, pdf::Writer::Workload::ManyDocuments),
      waitsLogged_(!TerminalProgress::wantedOn(surroundings_.messages))
{
    progressTimer_.setInterval(ProgressIntervalMs);
    queueCheck_.setInterval(QueueCheckMs);
    queueCheck_.setSingleShot(true);
    stopGrace_.setInterval(StopGraceMs);
    stopGrace_.setSingleShot(true);
    stopGrace_.setTimerType(Qt::PreciseTimer); // not a moment early
    postOnTimeout(progressTimer_, events_, BatchEvent::ProgressDue);
    postOnTimeout(queueCheck_, events_, BatchEvent::QueueCheckDue);
    postOnTimeout(stopGrace_, events_, BatchEvent::StopGraceOver);
}

BatchRun::~BatchRun() = default;

void BatchRun::requestClose()
{
    events_.post(BatchEvent::CloseRequested);
}

int BatchRun::exec()
{
    try {
        prepare();
    } catch (const Error &error) {
        endBeforeStart(error);
    }
    // As a build loop does: finish what can be, wait for what happens next,
    // take it in.
    while (stage_ != Stage::Over) {
        try {
            finishWhatIsReady();
            if (stage_ != Stage::Over)
                handle(events_.next());
        } catch (const std::bad_alloc &) {
            // Short of memory between documents: the rest are kept, as after a stop.
            stop();
            writeLine(messageOfCurrentException());
            stage_ = Stage::Over;
        }
    }
    return tally_ ? endOfBatch() : status_;
}

// What a batch needs before its inputs are known: then the list is read, or,
// without one, the batch starts at once.
void BatchRun::prepare()
{
    contact_ = ServiceContactSettings::load();
    if (options_.encrypt)
        passwordRule_ = PdfPasswordSettings::load();
    pdfFolder_ = pdfFolderOf(options_.pdfDirectory);
    requireDocumentFaces();
    if (options_.filesFrom.isEmpty())
        start();
    else
        list_ = std::make_unique<ListReader>(options_.filesFrom, [this] { events_.post(BatchEvent::ListReadable); });
}

void BatchRun::readList()
{
    try {
        if (list_->readMore())
            start();
    } catch (const Error &error) {
        endBeforeStart(error);
    }
}

// Everything between the list and the first document: the inputs and their
// plan, the report, the printer, the workers.
void BatchRun::start()
{
    inputs_ = planBatch(inputsOf(options_, list_ ? list_->list() : QByteArray()), pdfFolder_.get(),
                        {options_.reportPath, options_.filesFrom});
    list_.reset();
    requireUsableReport(options_.reportPath);
    if (!pdfFolder_) {
        printer_.emplace(surroundings_.openPrintQueue(options_.printerName, [this] { return keepAnswering(); }),
                         std::size_t(options_.maxQueued));
    }
    if (!options_.reportPath.isEmpty())
        report_.emplace(options_.reportPath);
    const auto makeBuilder = [this] {
        return std::make_unique<DocumentBuilder>(writer_, options_.fieldSeparator, options_.quoteMark, contact_,
                                                 pdfFolder_.get(), passwordRule_);
    };
    pipeline_.emplace(inputs_, options_.jobs, makeBuilder, BuildPipeline::LookAheadPerWorker * std::size_t(options_.jobs),
                      [this] { events_.post(BatchEvent::DocumentBuilt); });
    if (stopRequested_) // while the print system kept the batch waiting
        pipeline_->stop();

    tally_.emplace(inputs_.size());
    finisher_.emplace(printer_ ? &*printer_ : nullptr, report_ ? &*report_ : nullptr, *tally_,
                      [this](const QString &line) { writeLine(line); });
    progress_ = progressDisplay(inputs_.size(), surroundings_.messages);
    if (progress_) {
        showProgress();
        progressTimer_.start();
    }
    stage_ = Stage::Building;
}

// Nothing has been read yet, and nothing is deleted.
void BatchRun::endBeforeStart(const Error &error)
{
    writeLine(error.message());
    status_ = isBatchConflict(error) ? 2 : 1;
    stage_ = Stage::Over;
}

void BatchRun::handle(BatchEvent event)
{
    switch (event) {
    case BatchEvent::ListReadable:
        if (list_)
            readList();
        break;
    case BatchEvent::CloseRequested:
        if (list_)
            endBeforeStart(Error(ErrorKind::StoppedWhileReadingList, {FileNames::readable(options_.filesFrom)}));
        else
            stop();
        break;
    case BatchEvent::DocumentBuilt: break;
    case BatchEvent::ProgressDue: showProgress(); break;
    case BatchEvent::QueueCheckDue: roomCheckDue_ = true; break;
    case BatchEvent::StopGraceOver: stage_ = Stage::Over; break;
    }
}

// Finishes the built outcomes that come next in input order, as far as the
// print queue has room; the batch is over when nothing more will come.
void BatchRun::finishWhatIsReady()
{
    while (stage_ == Stage::Building) {
        // Documents may be ready faster than they are finished, and the loop
        // would not wait again until none is: a close request is taken up
        // between them.
        if (surroundings_.takeCloseRequest())
            stop();
        if (pastStopGrace()) {
            stage_ = Stage::Over;
            return;
        }
        std::optional<DocumentOutcome> outcome;
        const bool waited = waitingOutcome_.has_value();
        if (waited) {
            if (stopRequested_) {
                // A stop ends the wait at once; the file waiting is kept and
                // counted as not finished.
                showWait(0);
                stage_ = Stage::Over;
                return;
            }
            if (!std::exchange(roomCheckDue_, false))
                return;
            outcome = std::exchange(waitingOutcome_, std::nullopt);
        } else if (!(outcome = pipeline_->takeNext())) {
            if (pipeline_->exhausted())
                stage_ = Stage::Over;
            return;
        }
        const std::variant<DocumentFinisher::Next, BatchPrinter::NoRoom> finished =
            finisher_->finish(inputs_[nextInput_].path, *outcome);
        if (const auto *noRoom = std::get_if<BatchPrinter::NoRoom>(&finished)) {
            waitingOutcome_ = std::move(outcome);
            showWait(noRoom->queuedJobs);
            queueCheck_.start();
            continue;
        }
        if (waited)
            showWait(0);
        ++nextInput_;
        if (std::get<DocumentFinisher::Next>(finished) == DocumentFinisher::Next::Stop) {
            stop();
            stage_ = Stage::Over;
        }
    }
}

// The progress shows how many jobs of the batch are on the print queue while
// it waits for room; a log gets a line when the wait starts and ends.
void BatchRun::showWait(std::size_t queuedJobs)
{
    if (waitsLogged_ && (queuedJobs == 0) != (queuedJobsWaitedOn_ == 0))
        writeLine(waitLine(printer_->name(), queuedJobs));
    queuedJobsWaitedOn_ = queuedJobs;
    showProgress();
}

void BatchRun::showProgress()
{
    if (progress_)
        progress_->show(*tally_, queuedJobsWaitedOn_);
}

void BatchRun::stop()
{
    if (stopRequested_)
        return;
    stopRequested_ = true;
    stopDeadline_.setRemainingTime(StopGraceMs);
    stopGrace_.start();
    if (pipeline_)
        pipeline_->stop();
}

bool BatchRun::pastStopGrace() const
{
    return stopRequested_ && stopDeadline_.hasExpired();
}

// Asked while a call to the print system waits. The loop does not run then,
// so a close request is taken up here; the call goes on until what is in
// progress has had its time after a stop.
bool BatchRun::keepAnswering()
{
    if (surroundings_.takeCloseRequest())
        stop();
    return !pastStopGrace();
}

int BatchRun::endOfBatch()
{
    // Workers still building after the stop's grace cannot be interrupted:
    // the run ends without them, and their files are kept.
    const bool workersEnded = !stopRequested_ || pipeline_->waitForWorkers(stopDeadline_);
    progressTimer_.stop();
    if (progress_)
        progress_->finish();

    writeLine(tally_->summary());
    if (passwordRule_)
        writeLine(QStringLiteral("PDF files encrypted: the password is ") + passwordRule_->described());
    for (const QString &problem : tally_->problems())
        writeLine(problem);
    if (tally_->finished() < tally_->total())
        writeLine(QStringLiteral("Stopped: %1 files were not finished and are kept")
                      .arg(tally_->total() - tally_->finished()));
    const int status = tally_->allDone() ? 0 : 1;
    if (!workersEnded) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

void BatchRun::writeLine(const QString &line) const
{
    std::fprintf(surroundings_.messages, "%s\n", line.toLocal8Bit().constData());
    std::fflush(surroundings_.messages);
}
