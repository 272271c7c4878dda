#include "app/batch/BatchEvents.h"

#include <QCoreApplication>

void BatchEvents::post(BatchEvent event)
{
    // Qt's queue of posted events is safe from any thread and wakes the
    // taking thread's wait.
    QMetaObject::invokeMethod(&receiver_, [this, event] { happened_.push_back(event); }, Qt::QueuedConnection);
}

BatchEvent BatchEvents::next()
{
    while (happened_.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const BatchEvent event = happened_.front();
    happened_.pop_front();
    return event;
}
