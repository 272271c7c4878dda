#include "app/CloseSignals.h"

#include "app/CloseWatchdog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int HandledSignals[] = {SIGTERM, SIGHUP, SIGINT};
}

int CloseSignals::writeFd_ = -1;
int CloseSignals::readFd_ = -1;

void CloseSignals::catchEarly()
{
    int fds[2];
    // Non-blocking: a request taken up by takeRequest() leaves the notifier
    // nothing to read, and a handler never waits on a full socket.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
        return; // no close-by-signal then; the default action still ends the program
    writeFd_ = fds[0];
    readFd_ = fds[1];
    CloseWatchdog::prepare();

    struct sigaction action = {};
    action.sa_handler = &CloseSignals::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : HandledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

CloseSignals::CloseSignals(QObject *parent) : QObject(parent)
{
    if (readFd_ < 0)
        return;
    notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseSignals::drain);
    CloseWatchdog::start();
}

CloseSignals::~CloseSignals()
{
    if (readFd_ < 0)
        return;
    for (int signalNumber : HandledSignals)
        std::signal(signalNumber, SIG_DFL);
    ::close(writeFd_);
    ::close(readFd_);
    writeFd_ = -1;
    readFd_ = -1;
    // The run is over: a request left is answered by the program's end.
    CloseWatchdog::requestsTakenUp();
}

void CloseSignals::onSignal(int)
{
    // Only async-signal-safe work here: the event loop does the rest.
    const int interruptedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(writeFd_, &byte, 1);
    CloseWatchdog::requestArrived();
    errno = interruptedErrno;
}

bool CloseSignals::takeRequest()
{
    if (readFd_ < 0)
        return false;
    char buffer[16];
    bool taken = false;
    while (::read(readFd_, buffer, sizeof buffer) > 0)
        taken = true;
    // A request that comes after the read is taken up now too; its byte only
    // brings one more.
    if (taken)
        CloseWatchdog::requestsTakenUp();
    return taken;
}

void CloseSignals::drain()
{
    if (takeRequest())
        emit closeRequested();
}
