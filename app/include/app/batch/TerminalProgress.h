#pragma once

#include "app/batch/ProgressDisplay.h"
#include "app/batch/ProgressLine.h"

#include <QElapsedTimer>

#include <cstdio>

// The progress of a batch on the terminal of standard error: one line with a
// bar, redrawn in place and fitted to the terminal's width; on a terminal
// that cannot redraw (TERM=dumb), a plain line now and then.
class TerminalProgress : public ProgressDisplay {
public:
    // Only for a terminal: a pipe or a log file gets no progress at all.
    static bool wantedOn(std::FILE *stream);

    explicit TerminalProgress(std::FILE *stream);

    void show(const BatchTally &tally, std::size_t queuedJobs) override;
    void finish() override;

private:
    void redraw(const ProgressFigures &figures);
    void writePlainLine(const ProgressFigures &figures);
    int columns() const;

    std::FILE *stream_;
    const bool redrawn_;
    bool drawn_ = false;
    // Plain lines: when the last one was written, and the tenth it showed.
    QElapsedTimer sincePlainLine_;
    std::size_t plainLineTenth_ = 0;
};
