#include "singleinstanceguard.h"
#include "userlock.h"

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
    void claimDoesNotPassToChildren();
    void secondCopyExitsAtOnceWhileFirstRuns_data();
    void secondCopyExitsAtOnceWhileFirstRuns();
    void startSucceedsAfterFirstWasKilled_data();
    void startSucceedsAfterFirstWasKilled();

private:
    void startProgram(QProcess &process, const QString &tmpdir);
    int attachCount(const QString &tmpdir) const;
    bool segmentHeld(const QString &tmpdir) const;
    bool waitForSegment(const QString &tmpdir) const;
    void kill(QProcess &process, const QString &tmpdir);
    static void addTemporaryFolderRows();
    QString secondTmpdir() const;

    QTemporaryDir gameFolder;
    QTemporaryDir ipcFolder;
    QTemporaryDir otherIpcFolder;
    QByteArray segmentKeyFile;
};

namespace {
const QString instanceKey = QStringLiteral("ulvek042-velmor");
// The claim the guard takes before the segment, probed here by taking it for a moment.
const std::string userLockName = SingleInstanceGuard::keyHash(instanceKey, QStringLiteral("_userLockKey")).toStdString();
}

void SingleInstanceTest::initTestCase()
{
    // Qt derives the segment's native key from a file in the temporary folder;
    // a folder of our own keeps other copies of the program on this machine
    // out of the test. The started copies inherit it.
    QVERIFY(ipcFolder.isValid());
    QVERIFY(otherIpcFolder.isValid());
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
    QVERIFY(!segmentHeld(ipcFolder.path()));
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
        QVERIFY(segmentHeld(ipcFolder.path()));
        {
            SingleInstanceGuard refused(instanceKey);
            QVERIFY(!refused.tryClaim());
        }
        // Neither the refused guard's stale-segment sweep nor its own clean-up
        // may take the segment from the guard that holds it.
        QVERIFY(segmentHeld(ipcFolder.path()));
        SingleInstanceGuard alsoRefused(instanceKey);
        QVERIFY(!alsoRefused.tryClaim());
    }
    // A copy that exits normally leaves nothing behind that refuses the next.
    QVERIFY(!segmentHeld(ipcFolder.path()));
    SingleInstanceGuard next(instanceKey);
    QVERIFY(next.tryClaim());
}

// Opening a link starts a browser from the program; it must not keep the
// claim once the program is gone.
void SingleInstanceTest::claimDoesNotPassToChildren()
{
    QProcess child;
    {
        SingleInstanceGuard first(instanceKey);
        QVERIFY(first.tryClaim());
        child.start(QStringLiteral("sleep"), { QStringLiteral("60") });
        QVERIFY(child.waitForStarted());
    }
    SingleInstanceGuard next(instanceKey);
    QVERIFY(next.tryClaim());
    child.kill();
    QVERIFY(child.waitForFinished());
}

// A terminal and a desktop launcher may start copies with different
// temporary folders; the second copy must see the first all the same.
void SingleInstanceTest::addTemporaryFolderRows()
{
    QTest::addColumn<bool>("otherTmpdir");
    QTest::newRow("sameTemporaryFolder") << false;
    QTest::newRow("otherTemporaryFolder") << true;
}

QString SingleInstanceTest::secondTmpdir() const
{
    QFETCH(bool, otherTmpdir);
    return otherTmpdir ? otherIpcFolder.path() : ipcFolder.path();
}

void SingleInstanceTest::secondCopyExitsAtOnceWhileFirstRuns_data()
{
    addTemporaryFolderRows();
}

void SingleInstanceTest::secondCopyExitsAtOnceWhileFirstRuns()
{
    const QString firstTmpdir = ipcFolder.path();
    QProcess first;
    startProgram(first, firstTmpdir);
    QVERIFY(waitForSegment(firstTmpdir));

    QProcess second;
    startProgram(second, secondTmpdir());
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(second.readAllStandardOutput().isEmpty());

    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(segmentHeld(firstTmpdir));
    kill(first, firstTmpdir);
}

void SingleInstanceTest::startSucceedsAfterFirstWasKilled_data()
{
    addTemporaryFolderRows();
}

// The first copy is killed with SIGKILL; the next starts in the other
// temporary folder, and a third in the first one is refused.
void SingleInstanceTest::startSucceedsAfterFirstWasKilled()
{
    const QString firstTmpdir = ipcFolder.path();
    const QString nextTmpdir = secondTmpdir();
    QProcess first;
    startProgram(first, firstTmpdir);
    QVERIFY(waitForSegment(firstTmpdir));
    kill(first, firstTmpdir);

    // The killed copy's segment is still there, held by nobody; the next start
    // must clear it instead of taking it for a running copy.
    QCOMPARE(attachCount(firstTmpdir), 0);
    QProcess next;
    startProgram(next, nextTmpdir);
    // Attached to the old segment or a new one: either way it holds the claim.
    QVERIFY(waitForSegment(nextTmpdir));
    QCOMPARE(next.state(), QProcess::Running);

    QProcess refused;
    startProgram(refused, firstTmpdir);
    QVERIFY(refused.waitForFinished(10000));
    QCOMPARE(refused.exitCode(), 0);
    QCOMPARE(next.state(), QProcess::Running);
    kill(next, nextTmpdir);
}

void SingleInstanceTest::startProgram(QProcess &process, const QString &tmpdir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), tmpdir);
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
int SingleInstanceTest::attachCount(const QString &tmpdir) const
{
    // Qt names the key file after the temporary folder.
    QByteArray keyFile = segmentKeyFile;
    keyFile.replace(QFile::encodeName(ipcFolder.path()), QFile::encodeName(tmpdir));
    const key_t key = ftok(keyFile.constData(), 'Q');
    const int id = key == -1 ? -1 : shmget(key, 0, 0);
    shmid_ds info;
    if (id == -1 || shmctl(id, IPC_STAT, &info) == -1)
        return -1;
    return int(info.shm_nattch);
}

bool SingleInstanceTest::segmentHeld(const QString &tmpdir) const
{
    return attachCount(tmpdir) > 0;
}

bool SingleInstanceTest::waitForSegment(const QString &tmpdir) const
{
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (segmentHeld(tmpdir))
            return true;
        QThread::msleep(20);
    }
    return false;
}

void SingleInstanceTest::kill(QProcess &process, const QString &tmpdir)
{
    process.kill();
    QVERIFY(process.waitForFinished(10000));
    // The kernel can drop a killed copy's attachment and socket a little after
    // it has reported the exit; each test kills the only copy still running.
    QTRY_VERIFY_WITH_TIMEOUT(!segmentHeld(tmpdir), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(Platform::UserLock(userLockName).tryAcquire(), 10000);
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
