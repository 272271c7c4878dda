#include "DocumentRoom.h"

#include "platform/Exception.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::size_t MiB = 1024 * 1024;
// Measured with the statements of both kinds: a thread's first document maps
// the report's font files and fills the font caches of that thread; later
// documents reuse memory the earlier ones freed.
constexpr std::size_t FirstDocumentOfAThread = 48 * MiB;
constexpr std::size_t LaterDocument = 24 * MiB;

thread_local bool threadHasBuiltADocument = false;

std::mutex mutex;
std::condition_variable documentFinished;
std::size_t claimed = 0; // by the documents being built, guarded by mutex

std::optional<std::size_t> addressSpaceLimit()
{
    rlimit limit = {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return std::size_t(limit.rlim_cur);
}

// Read without allocating: the room is asked for when memory is short.
std::size_t addressSpaceInUse()
{
    const int file = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    char text[128] = {};
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (length <= 0)
        return 0;
    return std::size_t(std::strtoull(text, nullptr, 10)) * std::size_t(sysconf(_SC_PAGESIZE));
}

// What the limit still allows, counting memory freed to malloc as free.
std::size_t room(std::size_t limit)
{
    const std::size_t inUse = addressSpaceInUse();
    const std::size_t freed = mallinfo2().fordblks;
    return limit + freed > inUse ? limit + freed - inUse : 0;
}

} // namespace

DocumentRoom::DocumentRoom()
{
    const std::optional<std::size_t> limit = addressSpaceLimit();
    if (!limit)
        return;
    const std::size_t needed = threadHasBuiltADocument ? LaterDocument : FirstDocumentOfAThread;
    std::unique_lock lock(mutex);
    while (room(*limit) < claimed + needed) {
        if (claimed == 0)
            throw Exception(QStringLiteral("Not enough memory to build the document."));
        documentFinished.wait(lock);
    }
    claimed += needed;
    claimed_ = needed;
}

DocumentRoom::~DocumentRoom()
{
    if (claimed_ == 0)
        return;
    threadHasBuiltADocument = true;
    {
        std::lock_guard lock(mutex);
        claimed -= claimed_;
    }
    documentFinished.notify_all();
}
