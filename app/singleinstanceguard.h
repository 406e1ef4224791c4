#pragma once

#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>

// Holds a named shared-memory segment for as long as the process runs; a
// second copy finds it and gives up. The segment's existence is the message.
class SingleInstanceGuard final
{
public:
    explicit SingleInstanceGuard(const QString &key);
    ~SingleInstanceGuard();

    static QString keyHash(const QString &key, const QString &suffix);

    bool tryClaim();

private:
    Q_DISABLE_COPY(SingleInstanceGuard)

    bool anotherHoldsSegment();
    void detachLocked();

    const QString key;
    const QString memLockKey;
    const QString sharedmemKey;
    QSharedMemory sharedMem;
    QSystemSemaphore memLock;
};
