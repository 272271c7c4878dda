#include "WindowProgress.h"

#include "BatchTally.h"

WindowProgress::WindowProgress(const QString &batchTitle) : window_(batchTitle)
{
    window_.showPreparing();
}

void WindowProgress::show(const BatchTally &tally)
{
    window_.showDocuments(int(tally.finished()), int(tally.total()), int(tally.failed()));
}

void WindowProgress::finish()
{
    window_.close();
}
