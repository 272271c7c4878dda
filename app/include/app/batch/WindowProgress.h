#pragma once

#include "app/batch/ProgressDisplay.h"

#include "preview/PrintProgressWindow.h"

// The printing-progress window, for a batch started where there is a display.
class WindowProgress : public ProgressDisplay {
public:
    explicit WindowProgress(const QString &batchTitle);

    void show(const BatchTally &tally, std::size_t queuedJobs) override;
    void finish() override;

private:
    preview::PrintProgressWindow window_;
};
