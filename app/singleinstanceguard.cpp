#include "singleinstanceguard.h"

#include <QCryptographicHash>

SingleInstanceGuard::SingleInstanceGuard(const QString &key)
    : key(key)
    , memLockKey(keyHash(key, QStringLiteral("_memLockKey")))
    , sharedmemKey(keyHash(key, QStringLiteral("_sharedmemKey")))
    , sharedMem(sharedmemKey)
    , memLock(memLockKey, 1)
    , userLock(keyHash(key, QStringLiteral("_userLockKey")).toStdString())
{
    // Another account's semaphore cannot be opened: acquire() and release()
    // then fail at once, and the steps go on unlocked.
    memLock.acquire();
    {
        // A segment left by a killed process outlives it on Unix; attaching
        // and detaching the last reference lets Qt remove it.
        QSharedMemory stale(sharedmemKey);
        stale.attach();
    }
    memLock.release();
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    detachLocked();
}

QString SingleInstanceGuard::keyHash(const QString &key, const QString &suffix)
{
    QByteArray data = key.toUtf8();
    data.append(suffix.toUtf8());
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

bool SingleInstanceGuard::tryClaim()
{
    if (!userLock.tryAcquire())
        return false;
    const bool segmentClaimed = claimSegment();
    return segmentClaimed || Platform::UserLock::isHeldHere();
}

bool SingleInstanceGuard::claimSegment()
{
    if (!sharedMem.isAttached() && anotherHoldsSegment())
        return false;

    memLock.acquire();
    const bool created = sharedMem.create(8);
    memLock.release();
    if (!created) {
        detachLocked();
        return false;
    }
    return true;
}

bool SingleInstanceGuard::anotherHoldsSegment()
{
    memLock.acquire();
    const bool attached = sharedMem.attach();
    if (attached)
        sharedMem.detach();
    memLock.release();
    return attached;
}

void SingleInstanceGuard::detachLocked()
{
    memLock.acquire();
    if (sharedMem.isAttached())
        sharedMem.detach();
    memLock.release();
}
