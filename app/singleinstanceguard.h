#pragma once

#include "userlock.h"

#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>

// Holds a named shared-memory segment for as long as the process runs; a
// second copy finds it and gives up. The segment's existence is the message.
// Off Windows Qt names the segment after a file in the temporary folder, so
// two copies with another TMPDIR would each find none: a claim that no
// environment moves comes first.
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
    Platform::UserLock userLock;
};
