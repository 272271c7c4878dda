#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT - how a caller or the session asks the
// program to close - into a Qt signal delivered by the event loop, also while
// a nested loop (the preview window) runs. A request that the event loop has
// not taken up within 10 seconds ends the process (CloseWatchdog.h). One
// instance per process.
class CloseSignals : public QObject {
    Q_OBJECT

public:
    // Catches the signals from the program's first moment; those that come
    // before the event loop runs are delivered once it does.
    static void catchEarly();

    explicit CloseSignals(QObject *parent = nullptr);
    ~CloseSignals() override;

    // Takes up the requests that came since the last, without the event
    // loop: for a thread held in a call that waits, which the loop cannot
    // serve meanwhile. True when there was one; closeRequested() is then not
    // emitted for it.
    bool takeRequest();

signals:
    void closeRequested();

private:
    static void onSignal(int signalNumber);
    void drain();

    static int writeFd_;
    static int readFd_;
    QSocketNotifier *notifier_ = nullptr;
};
