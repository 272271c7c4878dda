#pragma once

#include "BatchInput.h"
#include "DocumentOutcome.h"
#include "reports/ServiceContact.h"

#include <QDeadlineTimer>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class OutputFolder;

// Builds the documents of a batch on worker threads, each with its own
// DocumentBuilder, and hands the outcomes back in input order. Workers run at
// most a few inputs ahead of the one taken last, so memory stays the same
// however many inputs there are.
class BuildPipeline {
public:
    // A worker thread that cannot be started is an Exception; no input has
    // been read then.
    // `pdfFolder` as for DocumentBuilder; it outlives the pipeline.
    BuildPipeline(const std::vector<BatchInput> &inputs, int workers, const QString &fieldSeparator,
                  const QString &quoteMark, const ServiceContact &contact, const OutputFolder *pdfFolder);
    ~BuildPipeline(); // stops and waits for the workers
    BuildPipeline(const BuildPipeline &) = delete;
    BuildPipeline &operator=(const BuildPipeline &) = delete;

    // The outcome of input `index` once it is built, asking `keepWaiting`
    // about every 50 ms until then. Nothing when the input was never started
    // because the pipeline was stopped, or when `keepWaiting` gave it up.
    // Inputs are taken in order, each once.
    std::optional<DocumentOutcome> take(std::size_t index, const std::function<bool()> &keepWaiting);

    // No input starts after this; those in progress are finished.
    void stop();

    // Stops, and waits until every worker has finished the input in its hands
    // or `deadline` has passed; false when some worker is still building then.
    bool stopAndWaitForWorkers(QDeadlineTimer deadline);

private:
    // Ends the workers already started and throws why worker `worker` could not start.
    [[noreturn]] void refuseStart(int worker, int workers, const QString &reason);
    void work(const QString &fieldSeparator, const QString &quoteMark, const ServiceContact &contact,
              const OutputFolder *pdfFolder);

    const std::vector<BatchInput> &inputs_;
    const std::size_t window_;

    std::mutex mutex_;
    std::condition_variable roomMade_;
    std::condition_variable outcomeReady_;
    std::condition_variable workerEnded_;
    std::size_t next_ = 0;  // the next input to start
    std::size_t taken_ = 0; // inputs handed back so far
    bool stopped_ = false;
    bool allStarted_ = false; // no input starts before every worker has
    std::size_t workersRunning_ = 0;
    std::map<std::size_t, DocumentOutcome> ready_;

    std::vector<std::jthread> workers_;
};
