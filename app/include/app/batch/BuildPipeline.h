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
//
// Nothing here waits for a document: the caller is told when one is built and
// takes it when it is the next in order.
class BuildPipeline {
public:
    using MakeBuilder = std::function<std::unique_ptr<InputBuilder>()>;
    // Called on the worker's thread each time a document is built, or given up.
    using Built = std::function<void()>;

    // Enough to keep the workers busy while the outcome in order is written
    // out or sent to CUPS.
    static constexpr std::size_t LookAheadPerWorker = 4;

    // Starts the `workers` threads before any input is read; a thread that
    // does not start is CannotStartWorker. `inputs` outlive the pipeline.
    BuildPipeline(const std::vector<BatchInput> &inputs, int workers, MakeBuilder makeBuilder,
                  std::size_t lookAhead, Built built);
    // Stops and waits for the workers.
    ~BuildPipeline();
    BuildPipeline(const BuildPipeline &) = delete;
    BuildPipeline &operator=(const BuildPipeline &) = delete;

    // The outcome of the next input in order once it is built; nothing while
    // it is still being built, and nothing more once exhausted(). Queues the
    // inputs the look-ahead allows: the first call starts the building.
    std::optional<DocumentOutcome> takeNext();
    // No outcome will come any more: the inputs are all taken, or the
    // pipeline was stopped before the next input started.
    bool exhausted() const;

    // No input starts after this.
    void stop();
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
    const Built built_;
    std::unique_ptr<QThreadPool> pool_;

    std::size_t queued_ = 0; // inputs handed to the pool so far
    // Futures of the inputs queued and not taken yet, in input order.
    std::deque<QFuture<DocumentOutcome>> pending_;
    bool stopped_ = false;
    bool canceledReached_ = false; // takeNext() came to an input that stop() took off the pool

    std::mutex buildersMutex_;
    std::map<const QThread *, std::unique_ptr<InputBuilder>> builders_;
};
