/*
 * Finds a window's worker thread and waits for its end.
 */
#include "workerthread.h"

#include <QTest>
#include <QThread>

QThread *workerThread(const QObject &window)
{
    return window.findChild<QThread *>(QString(), Qt::FindDirectChildrenOnly);
}

bool waitForWorker(const QObject &window, int timeout)
{
    QThread *thread = workerThread(window);
    // Without a thread this is false at once. qWaitFor() keeps the event loop going, so the
    // worker's queued signals still arrive.
    return thread && QTest::qWaitFor([thread] { return !thread->isRunning(); }, timeout);
}
