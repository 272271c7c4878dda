#include "app/CloseWatchdog.h"

#include "app/ErrorBox.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>

#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

namespace CloseWatchdog {

namespace {

constexpr std::int64_t DeadlineNs = 10'000'000'000;
// The watchdog only waits and writes.
constexpr std::size_t WatchdogStack = 64 * 1024;

// When the oldest request not yet taken up came, on the monotonic clock, in
// nanoseconds; 0 while there is none.
std::atomic<std::int64_t> untakenSince{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "written by a signal handler");
// Posted for each request, so that the watchdog sleeps while there is none.
sem_t requestPosted;
// Made before it is needed: when it is, the stuck thread may hold the
// allocator's or stdio's lock, so the watchdog writes with write() only.
QByteArray lastLine;

std::int64_t monotonicNow()
{
    timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void sleepUntil(std::int64_t monotonicNs)
{
    const timespec until = {time_t(monotonicNs / 1'000'000'000), long(monotonicNs % 1'000'000'000)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

[[noreturn]] void endProcess()
{
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, lastLine.constData(), size_t(lastLine.size()));
    ::_exit(1);
}

void *watch(void *)
{
    // Signals go to the other threads, whose handler wakes this one.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);

    for (;;) {
        while (::sem_wait(&requestPosted) != 0) {
        }
        for (std::int64_t since = untakenSince.load(); since != 0; since = untakenSince.load()) {
            sleepUntil(since + DeadlineNs);
            if (untakenSince.load() == since)
                endProcess();
        }
    }
}

} // namespace

void prepare()
{
    ::sem_init(&requestPosted, 0, 0);
}

void start()
{
    lastLine = ErrorBox::lineFor(
        QStringLiteral("The run did not respond to the close request within 10 seconds and was ended"));
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    pthread_attr_setstacksize(&attributes, WatchdogStack);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    pthread_create(&thread, &attributes, &watch, nullptr);
    pthread_attr_destroy(&attributes);
}

void requestArrived()
{
    std::int64_t none = 0;
    untakenSince.compare_exchange_strong(none, monotonicNow());
    ::sem_post(&requestPosted);
}

void requestsTakenUp()
{
    untakenSince.store(0);
}

} // namespace CloseWatchdog
