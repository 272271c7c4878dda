/*
 * Shows a batch's progress in a window: a preparing state from construction, then the finished,
 * total, failed and queued counts at each show(), until finish() closes it.
 */
#include "app/batch/WindowProgress.h"

#include "app/batch/BatchTally.h"

WindowProgress::WindowProgress(const QString &batchTitle) : window_(batchTitle)
{
    window_.showPreparing();
}

void WindowProgress::show(const BatchTally &tally, std::size_t queuedJobs)
{
    window_.showDocuments(int(tally.finished()), int(tally.total()), int(tally.failed()), int(queuedJobs));
}

void WindowProgress::finish()
{
    window_.close();
}
