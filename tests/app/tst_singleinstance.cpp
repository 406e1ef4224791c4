#include "singleinstanceguard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/ipc.h>
#include <sys/shm.h>

// Starts the built program the way a player does: from the game folder, here
// an empty temporary one, with no display.
class SingleInstanceTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keyHashIsFortyLowercaseHexDigits();
    void claimLastsAsLongAsTheGuard();
    void secondCopyExitsAtOnceWhileFirstRuns();
    void startSucceedsAfterFirstWasKilled();

private:
    void startProgram(QProcess &process);
    int attachCount() const;
    bool segmentHeld() const;
    bool waitForSegment() const;
    void kill(QProcess &process);

    QTemporaryDir gameFolder;
    QTemporaryDir ipcFolder;
    QByteArray segmentKeyFile;
};

namespace {
const QString instanceKey = QStringLiteral("ulvek042-velmor");
}

void SingleInstanceTest::initTestCase()
{
    // Qt derives the segment's native key from a file in the temporary folder;
    // a folder of our own keeps other copies of the program on this machine
    // out of the test. The started copies inherit it.
    QVERIFY(ipcFolder.isValid());
    qputenv("TMPDIR", QFile::encodeName(ipcFolder.path()));
    QCOMPARE(QDir::tempPath(), ipcFolder.path());
    const QSharedMemory named(SingleInstanceGuard::keyHash(instanceKey, QStringLiteral("_sharedmemKey")));
    segmentKeyFile = QFile::encodeName(named.nativeKey());
}

void SingleInstanceTest::init()
{
    QVERIFY(gameFolder.isValid());
    // A segment left over by an earlier failed run would refuse every start.
    SingleInstanceGuard cleaner(instanceKey);
    QVERIFY(!segmentHeld());
}

void SingleInstanceTest::cleanup()
{
    SingleInstanceGuard cleaner(instanceKey);
}

void SingleInstanceTest::keyHashIsFortyLowercaseHexDigits()
{
    const QString lock = SingleInstanceGuard::keyHash(instanceKey, QStringLiteral("_memLockKey"));
    const QString mem = SingleInstanceGuard::keyHash(instanceKey, QStringLiteral("_sharedmemKey"));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(lock).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(mem).hasMatch());
    QCOMPARE(SingleInstanceGuard::keyHash(instanceKey, QStringLiteral("_memLockKey")), lock);
    QVERIFY(lock != mem);
    // SHA-1 of the UTF-8 of "abc".
    QCOMPARE(SingleInstanceGuard::keyHash(QStringLiteral("a"), QStringLiteral("bc")),
             QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
}

void SingleInstanceTest::claimLastsAsLongAsTheGuard()
{
    {
        SingleInstanceGuard first(instanceKey);
        QVERIFY(first.tryClaim());
        QVERIFY(segmentHeld());
        {
            SingleInstanceGuard refused(instanceKey);
            QVERIFY(!refused.tryClaim());
        }
        // Neither the refused guard's stale-segment sweep nor its own clean-up
        // may take the segment from the guard that holds it.
        QVERIFY(segmentHeld());
        SingleInstanceGuard alsoRefused(instanceKey);
        QVERIFY(!alsoRefused.tryClaim());
    }
    // A copy that exits normally leaves nothing behind that refuses the next.
    QVERIFY(!segmentHeld());
    SingleInstanceGuard next(instanceKey);
    QVERIFY(next.tryClaim());
}

void SingleInstanceTest::secondCopyExitsAtOnceWhileFirstRuns()
{
    QProcess first;
    startProgram(first);
    QVERIFY(waitForSegment());

    QProcess second;
    startProgram(second);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(second.readAllStandardOutput().isEmpty());

    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(segmentHeld());
    kill(first);
}

void SingleInstanceTest::startSucceedsAfterFirstWasKilled()
{
    QProcess first;
    startProgram(first);
    QVERIFY(waitForSegment());
    kill(first);

    // The killed copy's segment is still there, held by nobody; the next start
    // must clear it instead of taking it for a running copy.
    QCOMPARE(attachCount(), 0);
    QProcess next;
    startProgram(next);
    // Attached to the old segment or a new one: either way it holds the claim.
    QVERIFY(waitForSegment());
    QCOMPARE(next.state(), QProcess::Running);

    QProcess refused;
    startProgram(refused);
    QVERIFY(refused.waitForFinished(10000));
    QCOMPARE(refused.exitCode(), 0);
    QCOMPARE(next.state(), QProcess::Running);
    kill(next);
}

void SingleInstanceTest::startProgram(QProcess &process)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(gameFolder.path());
    process.setProgram(QStringLiteral(INSTALLER_PROGRAM));
    process.start();
    QVERIFY(process.waitForStarted());
}

// Reads the segment's attach count without attaching. An attaching probe
// would take Qt's lock semaphore, which the program's copies create and remove
// as they come and go; losing that race leaves the probe attached for good.
// -1: there is no segment.
int SingleInstanceTest::attachCount() const
{
    const key_t key = ftok(segmentKeyFile.constData(), 'Q');
    const int id = key == -1 ? -1 : shmget(key, 0, 0);
    shmid_ds info;
    if (id == -1 || shmctl(id, IPC_STAT, &info) == -1)
        return -1;
    return int(info.shm_nattch);
}

bool SingleInstanceTest::segmentHeld() const
{
    return attachCount() > 0;
}

bool SingleInstanceTest::waitForSegment() const
{
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (segmentHeld())
            return true;
        QThread::msleep(20);
    }
    return false;
}

void SingleInstanceTest::kill(QProcess &process)
{
    process.kill();
    QVERIFY(process.waitForFinished(10000));
    // The kernel can drop a killed copy's attachment a little after it has
    // reported the exit; each test kills the only copy still running.
    QTRY_VERIFY_WITH_TIMEOUT(!segmentHeld(), 10000);
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
