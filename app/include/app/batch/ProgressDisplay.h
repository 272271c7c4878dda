#pragma once

#include <cstddef>

class BatchTally;

// Where the operator watches a batch go: a bar on the terminal or the
// printing-progress window.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // `queuedJobs`: while the batch waits for room on the print queue, its
    // jobs there; else 0.
    virtual void show(const BatchTally &tally, std::size_t queuedJobs) = 0;
    // Takes the progress away before the summary is written.
    virtual void finish() = 0;
};
