#include "BuildPipeline.h"

#include "DocumentBuilder.h"

#include "platform/Exception.h"

#include <chrono>
#include <new>
#include <system_error>

namespace {

// Outcomes built ahead of the one taken next, per worker: enough to keep the
// workers busy while the outcome in order is written out or sent to CUPS.
constexpr std::size_t AheadPerWorker = 4;
constexpr auto WaitStep = std::chrono::milliseconds(50);

} // namespace

BuildPipeline::BuildPipeline(const std::vector<BatchInput> &inputs, int workers,
                             const QString &fieldSeparator, const QString &quoteMark,
                             const ServiceContact &contact, const OutputFolder *pdfFolder)
    : inputs_(inputs), window_(AheadPerWorker * std::size_t(workers))
{
    workers_.reserve(std::size_t(workers));
    for (int i = 0; i < workers; ++i) {
        {
            std::lock_guard lock(mutex_);
            ++workersRunning_;
        }
        try {
            workers_.emplace_back([this, fieldSeparator, quoteMark, contact, pdfFolder] {
                work(fieldSeparator, quoteMark, contact, pdfFolder);
            });
        } catch (const std::system_error &error) {
            refuseStart(i, workers, QString::fromLocal8Bit(error.code().message()));
        } catch (const std::bad_alloc &) {
            refuseStart(i, workers, QStringLiteral("not enough memory"));
        }
    }
    {
        std::lock_guard lock(mutex_);
        allStarted_ = true;
    }
    roomMade_.notify_all();
}

void BuildPipeline::refuseStart(int worker, int workers, const QString &reason)
{
    {
        std::lock_guard lock(mutex_);
        --workersRunning_;
    }
    stop(); // the workers started end before the members they use go away
    throw Exception(QStringLiteral("Cannot start worker thread %1 of %2: %3").arg(worker + 1).arg(workers).arg(reason));
}

BuildPipeline::~BuildPipeline()
{
    stop();
}

void BuildPipeline::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    roomMade_.notify_all();
}

bool BuildPipeline::stopAndWaitForWorkers(QDeadlineTimer deadline)
{
    stop();
    std::unique_lock lock(mutex_);
    return workerEnded_.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                                   [this] { return workersRunning_ == 0; });
}

void BuildPipeline::work(const QString &fieldSeparator, const QString &quoteMark, const ServiceContact &contact,
                         const OutputFolder *pdfFolder)
{
    struct Ending {
        BuildPipeline &pipeline;
        ~Ending()
        {
            {
                std::lock_guard lock(pipeline.mutex_);
                --pipeline.workersRunning_;
            }
            pipeline.workerEnded_.notify_all();
        }
    } ending{*this};
    DocumentBuilder builder(fieldSeparator, quoteMark, contact, pdfFolder);
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            roomMade_.wait(lock, [this] {
                return stopped_ || (allStarted_ && (next_ >= inputs_.size() || next_ < taken_ + window_));
            });
            if (stopped_ || next_ >= inputs_.size())
                return;
            index = next_++;
        }
        DocumentOutcome outcome = builder.build(inputs_[index]);
        {
            std::lock_guard lock(mutex_);
            ready_.emplace(index, std::move(outcome));
        }
        outcomeReady_.notify_all();
    }
}

std::optional<DocumentOutcome> BuildPipeline::take(std::size_t index,
                                                   const std::function<bool()> &keepWaiting)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (auto found = ready_.find(index); found != ready_.end()) {
            DocumentOutcome outcome = std::move(found->second);
            ready_.erase(found);
            taken_ = index + 1;
            lock.unlock();
            roomMade_.notify_all();
            return outcome;
        }
        if (stopped_ && index >= next_)
            return std::nullopt;
        outcomeReady_.wait_for(lock, WaitStep);
        lock.unlock();
        if (!keepWaiting())
            return std::nullopt;
        lock.lock();
    }
}
