#include "platform/CoreDumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

// Neither call can fail: a process may always lower its own limits and make
// itself undumpable.
void forbidCoreDumps()
{
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}
