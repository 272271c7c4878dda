#pragma once

#include <functional>

class CloseSignals;

// The start-up that a single run and a batch share, kept for the whole run:
// close signals caught from the first moment, Qt's start-up notes filtered,
// the Qt platform chosen for the display, a font cache of the run's own, as
// little address space reserved as will do (so that a run under a memory
// limit fails for want of memory, not of room); then the application, which
// is given none of the caller's arguments, its title, the interface
// translations and the close requests as a Qt signal.
//
// Runs `run` with all of that in place and ends the process with its exit
// status, without destroying what it set up. Short of memory where the run
// cannot catch it (Qt's start-up, its event loop), or anything else thrown
// there: its message (messageOfCurrentException) and status 1, the files not
// finished kept.
[[noreturn]] void startProgram(char *programPath, const std::function<int(CloseSignals &closeSignals)> &run);
