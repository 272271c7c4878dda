#pragma once

// Ends the process when a close request has waited 10 seconds for the event
// loop: the user-interface thread is then held up in a library (Qt's print
// dialog asking a print server that does not answer, with libcups's own waits
// of a minute and more), and the caller would wait that long. The watchdog
// writes one line on standard error and ends with status 1, deleting nothing.
namespace CloseWatchdog {

// Before any signal handler can call requestArrived().
void prepare();
// Starts the thread that watches; without it (the system would not start it)
// a close request waits for the event loop as long as it takes.
void start();

// A close request came. Async-signal-safe: called from the signal handler.
void requestArrived();
// The event loop has taken up every request so far.
void requestsTakenUp();

} // namespace CloseWatchdog
