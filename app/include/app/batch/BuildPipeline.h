#pragma once

#include "app/batch/BatchInput.h"
#include "app/batch/DocumentOutcome.h"
#include "app/batch/InputBuilder.h"

#include <QDeadlineTimer>
#include <QFuture>
#include <QThreadPool>

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QEventLoop;
class QThread;

// Builds the documents of a batch on a thread pool of its own and hands the
// outcomes back in input order.
//
// At most `lookAhead` inputs are in the pipeline at a time: queued, being
// built, or built and waiting for an earlier input to be taken. An input is
// queued only when the one `lookAhead` before it has been taken, so what waits
// behind a slow document (locked bill data files, finished PDF files, print
// documents in memory) stays the same however many inputs there are.
//
// Stopping takes the queued inputs off the pool: their futures are canceled
// and they are never read. The inputs being built finish and can still be
// taken.
class BuildPipeline {
public:
    using MakeBuilder = std::function<std::unique_ptr<InputBuilder>()>;

    // Enough to keep the workers busy while the outcome in order is written
    // out or sent to CUPS.
    static constexpr std::size_t LookAheadPerWorker = 4;

    // Starts the `workers` threads before any input is read; a thread that
    // does not start is an Exception ("Cannot start worker thread I of N").
    // `inputs` outlive the pipeline.
    BuildPipeline(const std::vector<BatchInput> &inputs, int workers, MakeBuilder makeBuilder,
                  std::size_t lookAhead);
    // Stops and waits for the workers.
    ~BuildPipeline();
    BuildPipeline(const BuildPipeline &) = delete;
    BuildPipeline &operator=(const BuildPipeline &) = delete;

    // The outcome of the next input in order, waiting for it with the event
    // loop running (close requests, the progress window). Nothing once the
    // inputs are all taken, when the pipeline was stopped before the next
    // input started, or when abandon() was called while it was being built.
    std::optional<DocumentOutcome> takeNext();

    // No input starts after this.
    void stop();
    // Stops, and gives up on the input being waited for: takeNext() returns
    // nothing from now on.
    void abandon();
    // True when no worker is building anything by `deadline`.
    bool waitForWorkers(QDeadlineTimer deadline);

private:
    class BuildTask;

    void queueWithinLookAhead();
    InputBuilder &builderOfThisThread();
    [[noreturn]] void refuseStart(int worker, int workers);

    const std::vector<BatchInput> &inputs_;
    const std::size_t lookAhead_;
    const MakeBuilder makeBuilder_;
    std::unique_ptr<QThreadPool> pool_;

    std::size_t queued_ = 0; // inputs handed to the pool so far
    // Futures of the inputs queued and not taken yet, in input order.
    std::deque<QFuture<DocumentOutcome>> pending_;
    bool stopped_ = false;
    bool abandoned_ = false;
    QEventLoop *waiting_ = nullptr; // while takeNext() waits

    std::mutex buildersMutex_;
    std::map<const QThread *, std::unique_ptr<InputBuilder>> builders_;
};
