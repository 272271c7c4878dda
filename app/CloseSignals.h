#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT - how a caller or the session asks the
// program to close - into a Qt signal delivered by the event loop, also while
// a nested loop (the preview window) runs. One instance per process.
class CloseSignals : public QObject {
    Q_OBJECT

public:
    explicit CloseSignals(QObject *parent = nullptr);
    ~CloseSignals() override;

signals:
    void closeRequested();

private:
    static void onSignal(int signalNumber);
    void drain();

    static int writeFd_;
    int readFd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
};
