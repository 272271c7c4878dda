#include "app/batch/BatchPrinter.h"

#include "errors/Error.h"

BatchPrinter::BatchPrinter(std::unique_ptr<PrintQueue> queue, std::size_t maxQueued)
    : queue_(std::move(queue)), maxQueued_(maxQueued), roomBelow_(maxQueued)
{
}

std::variant<int, BatchPrinter::NoRoom> BatchPrinter::send(const QByteArray &pdf, const QString &title)
{
    // The room a refused document waits for is its own: the next document
    // starts from maxQueued again, whether this one went or failed.
    try {
        const std::variant<int, NoRoom> sent = sendWithinRoom(pdf, title);
        if (std::holds_alternative<int>(sent))
            roomBelow_ = maxQueued_;
        return sent;
    } catch (...) {
        roomBelow_ = maxQueued_;
        throw;
    }
}

std::variant<int, BatchPrinter::NoRoom> BatchPrinter::sendWithinRoom(const QByteArray &pdf, const QString &title)
{
    while (true) {
        if (queue_->jobsNotKnownCompleted() >= roomBelow_) {
            if (const std::size_t queued = queue_->jobsNotCompleted(); queued >= roomBelow_)
                return NoRoom{queued};
        }
        try {
            return queue_->submit(pdf, title);
        } catch (const Error &refusal) {
            if (refusal.kind() != ErrorKind::PrintQueueFull)
                throw;
            // The queue asked about its jobs before it refused.
            roomBelow_ = queue_->jobsNotKnownCompleted();
        }
    }
}
