#pragma once

#include "userlock.h"

#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>

// Holds a named shared-memory segment for as long as the process runs; a
// second copy finds it and gives up. The segment's existence is the message.
// Off Windows Qt names the segment and its semaphores after files in the
// temporary folder, leaves them behind when a copy is killed, makes them
// private to the account that ran it, and keys them by only some bits of the
// file's inode. So where a per-user claim that no environment moves is held
// (Linux), that claim alone decides: the segment is still taken when it can
// be, but another TMPDIR, a segment or semaphore of another account (a killed
// run under sudo) or one that merely shares the key refuses no start.
class SingleInstanceGuard final
{
public:
    explicit SingleInstanceGuard(const QString &key);
    ~SingleInstanceGuard();

    static QString keyHash(const QString &key, const QString &suffix);

    bool tryClaim();

private:
    Q_DISABLE_COPY(SingleInstanceGuard)

    bool claimSegment();
    bool anotherHoldsSegment();
    void detachLocked();

    const QString key;
    const QString memLockKey;
    const QString sharedmemKey;
    QSharedMemory sharedMem;
    QSystemSemaphore memLock;
    Platform::UserLock userLock;
};
