#pragma once

#include "app/batch/PrintQueue.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>
#include <variant>

// Sends a batch's documents to its print queue, one job each, in the order
// given, never more than a CUPS queue holds: at most `maxQueued` jobs of the
// batch are on the queue and not yet completed, and a job the server refuses
// for a full queue goes again once one of them has finished. It never waits
// itself: a document without room is handed back, to be sent again a moment
// later. A wait lasts as long as the queue holds jobs of the batch (a printer
// out of paper for an hour is normal in a print room).
class BatchPrinter {
public:
    BatchPrinter(std::unique_ptr<PrintQueue> queue, std::size_t maxQueued);

    const QString &name() const { return queue_->name(); }

    // No room on the queue for the document yet: so many jobs of the batch
    // are on it.
    struct NoRoom {
        std::size_t queuedJobs;
    };
    // The job id once the queue has taken the document, or NoRoom. Failures
    // as PrintQueue::submit and jobsNotCompleted.
    std::variant<int, NoRoom> send(const QByteArray &pdf, const QString &title);

private:
    std::variant<int, NoRoom> sendWithinRoom(const QByteArray &pdf, const QString &title);

    std::unique_ptr<PrintQueue> queue_;
    const std::size_t maxQueued_;
    // The document being sent goes once fewer jobs of the batch than this are
    // on the queue: maxQueued_, or fewer after the server refused it as full.
    std::size_t roomBelow_;
};
