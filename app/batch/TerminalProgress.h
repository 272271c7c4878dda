#pragma once

#include "ProgressDisplay.h"

#include <cstdio>

// One line on a terminal, redrawn in place:
//   " 312/1000 documents  305.2/s  0:02 left  1 failed"
class TerminalProgress : public ProgressDisplay {
public:
    // Only for a terminal: a pipe or a log file gets no control characters.
    static bool wantedOn(std::FILE *stream);

    explicit TerminalProgress(std::FILE *stream);

    void show(const BatchTally &tally) override;
    void finish() override;

private:
    std::FILE *stream_;
    bool drawn_ = false;
};
