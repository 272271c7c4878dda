#pragma once

// Keeps the process's memory out of core dumps from now on, so that a crash
// leaves no password or key on disk: no core file (a limit of 0 bytes) and no
// dump handed to a program either (the process is no longer dumpable, which
// also keeps other processes of the user from reading its memory).
void forbidCoreDumps();
