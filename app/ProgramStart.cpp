#include "ProgramStart.h"

#include "CloseSignals.h"
#include "StartupNoteFilter.h"
#include "platform/quickreport/output/QtPlatformChoice.h"

#include <malloc.h>
#include <pthread.h>

namespace {

// glibc gives each thread that allocates an arena of its own, each reserving
// 64 MiB of address space, and Qt starts threads of its own besides the
// workers. One arena shared by all threads keeps a run's address space close
// to the memory it uses; the threads' own caches of small blocks keep them
// from waiting on it.
void shareMallocArenas()
{
    mallopt(M_ARENA_MAX, 1);
}

// A thread's stack is reserved whole, 8 MiB by default, for the workers and
// Qt's threads alike; none of them needs more than a small part of that.
void reserveSmallerThreadStacks()
{
    constexpr std::size_t ThreadStack = 2 * 1024 * 1024;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, ThreadStack) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

} // namespace

ProgramStart::ProgramStart()
{
    CloseSignals::catchEarly();
    installStartupNoteFilter();
    shareMallocArenas();
    reserveSmallerThreadStacks();
    qr::chooseQtPlatformForDisplay();
}
