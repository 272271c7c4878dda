#pragma once

#include "PrivateFontCache.h"

// What a single run and a batch set up before the application object exists,
// kept for the whole run: close signals caught from the first moment, Qt's
// start-up notes filtered, the Qt platform chosen for the display, a font
// cache of the run's own, and as little address space reserved as will do, so
// that a run under a memory limit fails for want of memory, not of room.
class ProgramStart {
public:
    ProgramStart();

private:
    PrivateFontCache fontCache_;
};
