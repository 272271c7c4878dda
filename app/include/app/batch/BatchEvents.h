#pragma once

#include <QObject>

#include <deque>

// What a batch waits for.
enum class BatchEvent {
    ListReadable,   // the list of inputs has more to read, or has ended
    DocumentBuilt,  // a worker has built a document, or given it up
    CloseRequested, // SIGTERM, SIGINT or SIGHUP
    ProgressDue,    // time to show the progress again
    QueueCheckDue,  // time to ask the print queue again for room
    StopGraceOver,  // what was being built or sent when the batch stopped has had its time
};

// The events of a batch in the order they happened, each posted as it
// happens, from whichever thread it happens on, and taken one at a time by
// the thread that made this.
class BatchEvents {
public:
    // From any thread.
    void post(BatchEvent event);

    // The next event, waiting for it with Qt's event loop running. The one
    // place a batch runs that loop: timers, notifiers and the progress window
    // are served here, and nothing of the batch runs meanwhile.
    BatchEvent next();

private:
    QObject receiver_; // lives on the thread that takes the events
    std::deque<BatchEvent> happened_; // that thread's only
};
