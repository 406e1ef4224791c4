#pragma once

class QObject;
class QThread;

// The main window's worker thread: the one QThread among its direct children.
// While it runs (the analysis, an installation or a removal), closing the
// window asks first.
QThread *workerThread(const QObject &window);
// Whether the thread has stopped within the timeout.
bool waitForWorker(const QObject &window, int timeout = 20000);
