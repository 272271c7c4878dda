#pragma once

#include "print/PrintDestination.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

// Sends a batch's documents to its printer, one job each, in the order given,
// never more than a CUPS queue holds: at most `maxQueued` jobs of the batch
// are on the queue and not yet completed, and a job the server refuses for a
// full queue waits for one of them to finish and goes again. A wait lasts as
// long as the queue holds jobs of the batch (a printer out of paper for an
// hour is normal in a print room).
class BatchPrinter {
public:
    // While it waits, `keepWaiting` is asked several times a second (the
    // event loop runs in between) and returns false to give the wait up;
    // `waiting` is told the jobs of the batch still on the queue as the wait
    // goes on, and 0 when it is over. `keepAnswering` is the connection's
    // (PrintDestination).
    BatchPrinter(const QString &printerName, std::size_t maxQueued, std::function<bool()> keepAnswering,
                 std::function<bool()> keepWaiting, std::function<void(std::size_t queuedJobs)> waiting);

    const QString &name() const { return destination_.name(); }

    // The job id of the document, once CUPS has taken it; nothing when a
    // wait for room was given up. Failures as PrintDestination::submit.
    std::optional<int> print(const QByteArray &pdf, const QString &title);

private:
    bool waitUntilFewerThan(std::size_t jobs);
    bool pause() const;

    print::PrintDestination destination_;
    const std::size_t maxQueued_;
    const std::function<bool()> keepWaiting_;
    const std::function<void(std::size_t)> waiting_;
};
