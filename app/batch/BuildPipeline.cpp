#include "app/batch/BuildPipeline.h"

#include "errors/CurrentException.h"
#include "errors/Error.h"

#include <QPromise>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <climits>

namespace {

// Qt does not report a thread the system refuses to start: the task given to
// it just never runs. A thread that starts does so in far less than this.
constexpr int WorkerStartMs = 5000;

// The workers sign in, each holding its thread until all have, so that each
// gets a thread of its own. Shared with the tasks: a task of a refused thread
// may outlive the pipeline.
struct RollCall {
    QSemaphore signedIn;
    QSemaphore allIn;
};

} // namespace

// One input on the pool. The outcome holds the bill data file open and locked
// (a move-only OpenedBillDataFile): addResult() moves it into the future's
// result store and takeNext() moves it out with takeResult(). Qt copies a
// result only when it cannot move it, and DocumentOutcome cannot be copied,
// so the lock has one owner at a time. A task taken off the pool by stop()
// is deleted unstarted: its promise then cancels the future, and no file was
// opened.
class BuildPipeline::BuildTask : public QRunnable {
public:
    BuildTask(BuildPipeline &pipeline, const BatchInput &input) : pipeline_(pipeline), input_(input)
    {
        promise_.start();
    }

    QFuture<DocumentOutcome> future() { return promise_.future(); }

    // Nothing may leave run(): an exception escaping a QRunnable ends the
    // process, and with it the whole batch.
    void run() override
    {
        DocumentOutcome outcome;
        try {
            outcome = pipeline_.builderOfThisThread().build(input_);
        } catch (...) {
            outcome.message = messageOfCurrentException();
        }
        promise_.addResult(std::move(outcome));
        promise_.finish();
        pipeline_.built_();
    }

private:
    BuildPipeline &pipeline_;
    const BatchInput &input_;
    QPromise<DocumentOutcome> promise_;
};

BuildPipeline::BuildPipeline(const std::vector<BatchInput> &inputs, int workers, MakeBuilder makeBuilder,
                             std::size_t lookAhead, Built built)
    : inputs_(inputs), lookAhead_(lookAhead), makeBuilder_(std::move(makeBuilder)), built_(std::move(built)),
      pool_(std::make_unique<QThreadPool>())
{
    pool_->setMaxThreadCount(workers);
    pool_->setExpiryTimeout(-1); // the same threads, and so the same builders, for the whole batch
    const auto rollCall = std::make_shared<RollCall>();
    for (int worker = 0; worker < workers; ++worker) {
        pool_->start([rollCall] {
            rollCall->signedIn.release();
            rollCall->allIn.acquire();
        });
        if (!rollCall->signedIn.tryAcquire(1, WorkerStartMs)) {
            rollCall->allIn.release(workers);
            refuseStart(worker, workers);
        }
    }
    rollCall->allIn.release(workers);
}

void BuildPipeline::refuseStart(int worker, int workers)
{
    // The pool counts the refused thread as busy for good, so waiting for
    // it would never end; the threads that did start are idle.
    (void)pool_.release();
    throw Error(ErrorKind::CannotStartWorker, {QString::number(worker + 1), QString::number(workers)});
}

BuildPipeline::~BuildPipeline()
{
    stop();
    pool_->waitForDone();
}

InputBuilder &BuildPipeline::builderOfThisThread()
{
    std::lock_guard lock(buildersMutex_);
    std::unique_ptr<InputBuilder> &builder = builders_[QThread::currentThread()];
    if (!builder)
        builder = makeBuilder_();
    return *builder;
}

void BuildPipeline::queueWithinLookAhead()
{
    while (!stopped_ && queued_ < inputs_.size() && pending_.size() < lookAhead_) {
        auto *task = new BuildTask(*this, inputs_[queued_++]);
        pending_.push_back(task->future());
        pool_->start(task);
    }
}

std::optional<DocumentOutcome> BuildPipeline::takeNext()
{
    queueWithinLookAhead();
    if (exhausted() || !pending_.front().isFinished())
        return std::nullopt;
    QFuture<DocumentOutcome> next = pending_.front();
    if (next.resultCount() == 0) {
        // Canceled before it started, and so were all after it: the pool
        // starts its tasks in the order they were queued.
        canceledReached_ = true;
        return std::nullopt;
    }
    pending_.pop_front();
    DocumentOutcome outcome = next.takeResult();
    queueWithinLookAhead();
    return outcome;
}

bool BuildPipeline::exhausted() const
{
    return canceledReached_ || (pending_.empty() && (stopped_ || queued_ == inputs_.size()));
}

void BuildPipeline::stop()
{
    stopped_ = true;
    if (pool_)
        pool_->clear();
}

bool BuildPipeline::waitForWorkers(QDeadlineTimer deadline)
{
    stop();
    return pool_->waitForDone(int(std::min<qint64>(deadline.remainingTime(), INT_MAX)));
}
