/*
 * Estimates how much more address space the process may map under its RLIMIT_AS limit: the limit,
 * plus bytes malloc holds free for reuse, less the virtual size the kernel reports. With no limit
 * there is no answer; if the size cannot be read, nothing counts as in use.
 */
#include "platform/AddressSpace.h"

#include <cstdlib>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::optional<std::size_t> addressSpaceLimit()
{
    rlimit limit = {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return std::size_t(limit.rlim_cur);
}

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
    // The first field of statm is the total program size in pages.
    return std::size_t(std::strtoull(text, nullptr, 10)) * std::size_t(sysconf(_SC_PAGESIZE));
}

} // namespace

std::optional<std::size_t> addressSpaceRoom()
{
    const std::optional<std::size_t> limit = addressSpaceLimit();
    if (!limit)
        return std::nullopt;
    const std::size_t inUse = addressSpaceInUse();
    const std::size_t freed = mallinfo2().fordblks;
    // Clamped at zero when use already exceeds the limit and free bytes together.
    return *limit + freed > inUse ? *limit + freed - inUse : 0;
}
