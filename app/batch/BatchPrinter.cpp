#include "app/batch/BatchPrinter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace {

// How often a waiting batch asks the server about its jobs.
constexpr int QueuePollMs = 1000;
// How soon a close request ends a wait.
constexpr int WakeUpMs = 50;

} // namespace

BatchPrinter::BatchPrinter(const QString &printerName, std::size_t maxQueued, std::function<bool()> keepAnswering,
                           std::function<bool()> keepWaiting, std::function<void(std::size_t)> waiting)
    : destination_(printerName, std::move(keepAnswering)), maxQueued_(maxQueued),
      keepWaiting_(std::move(keepWaiting)), waiting_(std::move(waiting))
{
}

std::optional<int> BatchPrinter::print(const QByteArray &pdf, const QString &title)
{
    std::size_t fewerThan = maxQueued_;
    while (true) {
        if (destination_.jobsNotKnownCompleted() >= fewerThan && !waitUntilFewerThan(fewerThan))
            return std::nullopt;
        try {
            return destination_.submit(pdf, title);
        } catch (const print::PrintDestination::QueueFull &full) {
            fewerThan = full.ownJobs();
        }
    }
}

bool BatchPrinter::waitUntilFewerThan(std::size_t jobs)
{
    bool waited = false;
    for (std::size_t queued = destination_.jobsNotCompleted(); queued >= jobs;
         queued = destination_.jobsNotCompleted()) {
        waited = true;
        waiting_(queued);
        if (!pause()) {
            waiting_(0);
            return false;
        }
    }
    if (waited)
        waiting_(0);
    return true;
}

bool BatchPrinter::pause() const
{
    QTimer wakeUp;
    wakeUp.start(WakeUpMs);
    for (const QDeadlineTimer until(QueuePollMs); !until.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!keepWaiting_())
            return false;
    }
    return true;
}
