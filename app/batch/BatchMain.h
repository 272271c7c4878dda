#pragma once

// The program started with --batch: parses the rest of the command line, runs
// the batch and returns the exit status (2 for a command line that is not a
// batch's, with nothing read or deleted).
int runBatch(int argc, char **argv);
