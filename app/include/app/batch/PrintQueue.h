#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

// Where a printing batch sends its documents, one job each, in the order
// given: a CUPS destination, or a stand-in where what the batch does with a
// queue is tested. The calls are those of print::PrintDestination.
class PrintQueue {
public:
    virtual ~PrintQueue() = default;

    virtual const QString &name() const = 0;
    // The job id once the queue has taken the whole document. A refusal is
    // an Error: PrintQueueFull when the job may go again once fewer jobs
    // sent from here are on the queue, which it asked about before it said
    // so (jobsNotKnownCompleted() is then their number).
    virtual int submit(const QByteArray &pdf, const QString &title) = 0;
    // The jobs sent from here that the queue has not completed; asks it.
    virtual std::size_t jobsNotCompleted() = 0;
    // The same without asking: those not completed when it was last asked,
    // and those sent since.
    virtual std::size_t jobsNotKnownCompleted() const = 0;
};

// The CUPS destination `printerName` (the default one when empty), over a
// connection of its own; `keepAnswering` is asked while a call waits for the
// server and says false to give it up.
std::unique_ptr<PrintQueue> openCupsQueue(const QString &printerName, std::function<bool()> keepAnswering);
