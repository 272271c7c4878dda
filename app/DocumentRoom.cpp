#include "app/DocumentRoom.h"

#include "platform/AddressSpace.h"
#include "errors/Error.h"

#include <condition_variable>
#include <mutex>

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

} // namespace

DocumentRoom::DocumentRoom()
{
    if (!addressSpaceRoom())
        return;
    const std::size_t needed = threadHasBuiltADocument ? LaterDocument : FirstDocumentOfAThread;
    std::unique_lock lock(mutex);
    while (addressSpaceRoom().value_or(0) < claimed + needed) {
        if (claimed == 0)
            throw Error(ErrorKind::NotEnoughMemory);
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
