#pragma once

class BatchTally;

// Where the operator watches a batch go: a bar on the terminal or the
// printing-progress window.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void show(const BatchTally &tally) = 0;
    // Takes the progress away before the summary is written.
    virtual void finish() = 0;
};
