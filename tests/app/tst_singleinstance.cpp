#include "currentdirectory.h"
#include "folderlock.h"
#include "singleinstanceguard.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

// Starts the built program the way a player does: from the game folder, here
// an empty temporary one that every account may use, with no display.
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
    void folderClaimDoesNotPassToChildren();
    void secondCopyExitsAtOnceWhileFirstRuns_data();
    void secondCopyExitsAtOnceWhileFirstRuns();
    void startSucceedsAfterFirstWasKilled_data();
    void startSucceedsAfterFirstWasKilled();
    void playerStartsAfterRootCopyWasKilled_data();
    void playerStartsAfterRootCopyWasKilled();
    void playerStartsBesideSegmentThatSharesTheKey();
    void oneCopyRunsInAGameFolder_data();
    void oneCopyRunsInAGameFolder();
    void copiesInTwoGameFoldersRunSideBySide_data();
    void copiesInTwoGameFoldersRunSideBySide();
    void playerStartsInAFolderItCannotOpen();

private:
    // folder: where the copy starts, the game folder when empty.
    void startProgram(QProcess &process, const QString &tmpdir, bool asPlayer = false,
                      const QString &folder = QString());
    void verifyRefused(const QString &tmpdir, bool asPlayer = false);
    void verifyPlayerCopyOpens(const QString &tmpdir, const QString &folder = QString());
    QByteArray segmentKeyFileIn(const QString &tmpdir) const;
    int attachCount(const QString &tmpdir) const;
    bool segmentHeld(const QString &tmpdir) const;
    bool waitForSegment(const QString &tmpdir) const;
    void kill(QProcess &process, const QString &tmpdir, int signal = SIGKILL);
    static void addTemporaryFolderRows();
    QString secondTmpdir() const;

    QTemporaryDir folders;
    QString gameFolder;
    QString otherGameFolder;
    QTemporaryDir ipcFolder;
    QTemporaryDir otherIpcFolder;
    QByteArray segmentKeyFile;
};

namespace {
const QString instanceKey = QStringLiteral("ulvek042-velmor");
// The claim the guard takes before the segment: an abstract socket named
// after this and the account's uid.
const QByteArray userLockName = SingleInstanceGuard::keyHash(instanceKey, QStringLiteral("_userLockKey")).toLatin1();

// The uids whose copies hold the claim, read from the kernel's list of bound
// sockets: binding the name to probe it would take it from a copy that is
// just starting.
QList<uint> claimHolders()
{
    QFile sockets(QStringLiteral("/proc/net/unix"));
    if (!sockets.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = " @" + userLockName + '-';
    QList<uint> holders;
    for (const QByteArray &line : sockets.readAll().split('\n')) {
        const int at = line.indexOf(prefix);
        if (at != -1)
            holders << line.mid(at + prefix.size()).trimmed().toUInt();
    }
    return holders;
}

// The processes that hold a lock on the folder, from the kernel's list of
// locks, for the same reason.
QList<qint64> folderLockHolders(const QString &folder)
{
    struct stat status;
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !locks.open(QIODevice::ReadOnly))
        return {};
    // "1: FLOCK  ADVISORY  WRITE 4242 00:2d:1234 0 EOF": the pid, then the device and inode.
    const QByteArray inode = ':' + QByteArray::number(qulonglong(status.st_ino));
    QList<qint64> holders;
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 5 && fields.at(1) == "FLOCK" && fields.at(5).endsWith(inode))
            holders << fields.at(4).toLongLong();
    }
    return holders;
}

uint accountOf(bool player)
{
    return player ? unprivilegedUser : uint(getuid());
}

// Until the copy holds what it claims; false when it ends first.
bool waitUntilHeld(QProcess &copy, const std::function<bool()> &held)
{
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (held())
            return true;
        if (copy.waitForFinished(20))
            return false;
    }
    return false;
}

bool waitForClaim(QProcess &copy, uint account)
{
    return waitUntilHeld(copy, [account] { return claimHolders().contains(account); });
}

// Its account's claim and the game folder: the copy is past both refusals.
bool waitForClaims(QProcess &copy, uint account, const QString &folder)
{
    return waitUntilHeld(copy, [&copy, account, folder] {
        return claimHolders().contains(account) && folderLockHolders(folder).contains(copy.processId());
    });
}

// A temporary folder that every account may write in, as /tmp is: a
// temporary directory is private to the one who made it.
bool openToEveryone(const QTemporaryDir &folder)
{
    return folder.isValid() && ::chmod(QFile::encodeName(folder.path()).constData(), 01777) == 0;
}

// Copies run as the player only where uid 65534 exists: as root, not inside
// a user namespace that maps root alone.
bool playerCanRun()
{
    return runUnprivileged(QStringLiteral("true"), {}, QProcess::MergedChannels).exitCode == 0;
}

// A segment that only shares its System V key with the player's: root's and
// private to root, at the key of the player's own key file.
class ForeignSegment
{
public:
    explicit ForeignSegment(const QByteArray &keyFile)
        : keyFile(keyFile)
    {
        const int file = ::open(keyFile.constData(), O_CREAT | O_EXCL | O_WRONLY, 0640);
        const bool players = file != -1 && ::fchown(file, unprivilegedUser, unprivilegedUser) == 0;
        if (file != -1)
            ::close(file);
        const key_t key = players ? ftok(keyFile.constData(), 'Q') : -1;
        id = key == -1 ? -1 : shmget(key, 8, IPC_CREAT | IPC_EXCL | 0600);
    }
    ~ForeignSegment()
    {
        if (id != -1)
            shmctl(id, IPC_RMID, nullptr);
        ::unlink(keyFile.constData());
    }
    ForeignSegment(const ForeignSegment &) = delete;
    ForeignSegment &operator=(const ForeignSegment &) = delete;

    bool isValid() const { return id != -1; }

private:
    const QByteArray keyFile;
    int id = -1;
};
}

void SingleInstanceTest::initTestCase()
{
    // Qt derives the segment's native key from a file in the temporary folder;
    // a folder of our own keeps other copies of the program on this machine
    // out of the test. The started copies inherit it.
    QVERIFY(openToEveryone(ipcFolder));
    QVERIFY(openToEveryone(otherIpcFolder));
    // Game folders that every account may use, below one that the others may
    // only pass through, as a home folder is.
    QVERIFY(folders.isValid());
    QCOMPARE(::chmod(QFile::encodeName(folders.path()).constData(), 0711), 0);
    gameFolder = folders.filePath(QStringLiteral("game"));
    otherGameFolder = folders.filePath(QStringLiteral("other"));
    for (const QString &folder : { gameFolder, otherGameFolder }) {
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }
    qputenv("TMPDIR", QFile::encodeName(ipcFolder.path()));
    QCOMPARE(QDir::tempPath(), ipcFolder.path());
    const QSharedMemory named(SingleInstanceGuard::keyHash(instanceKey, QStringLiteral("_sharedmemKey")));
    segmentKeyFile = QFile::encodeName(named.nativeKey());
}

void SingleInstanceTest::init()
{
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

// The same for the game folder's claim, which a browser kept open after the
// program would keep from every later start in that folder.
void SingleInstanceTest::folderClaimDoesNotPassToChildren()
{
    const CurrentDirectory inGameFolder(gameFolder);
    QVERIFY(inGameFolder.isValid());
    QProcess child;
    {
        Platform::FolderLock first;
        QVERIFY(first.tryAcquire());
        child.start(QStringLiteral("sleep"), { QStringLiteral("60") });
        QVERIFY(child.waitForStarted());
        Platform::FolderLock refused;
        QVERIFY(!refused.tryAcquire());
    }
    Platform::FolderLock next;
    QVERIFY(next.tryAcquire());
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

    verifyRefused(secondTmpdir());
    if (QTest::currentTestFailed())
        return;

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

    verifyRefused(firstTmpdir);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(next.state(), QProcess::Running);
    kill(next, nextTmpdir);
}

void SingleInstanceTest::playerStartsAfterRootCopyWasKilled_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("killed") << int(SIGKILL);
    QTest::newRow("terminalClosed") << int(SIGHUP);
}

// The player ran the program with sudo and the run was killed: its segment
// and semaphores stay behind, root's and private to root, keyed by files in
// the shared temporary folder. The player's next start opens its window all
// the same.
void SingleInstanceTest::playerStartsAfterRootCopyWasKilled()
{
    if (!playerCanRun())
        QSKIP("needs root outside a user namespace to run a copy as uid 65534");
    QFETCH(int, signal);
    const QString tmpdir = ipcFolder.path();
    QProcess root;
    startProgram(root, tmpdir);
    QVERIFY(waitForSegment(tmpdir));
    kill(root, tmpdir, signal);
    QCOMPARE(attachCount(tmpdir), 0);

    verifyPlayerCopyOpens(tmpdir);
}

// System V keys keep only some bits of the key file's inode, so a segment of
// any account may come to sit at the key of the player's own key file.
void SingleInstanceTest::playerStartsBesideSegmentThatSharesTheKey()
{
    if (!playerCanRun())
        QSKIP("needs root outside a user namespace to run a copy as uid 65534");
    QTemporaryDir tmpdir;
    QVERIFY(openToEveryone(tmpdir));
    const ForeignSegment foreign(segmentKeyFileIn(tmpdir.path()));
    QVERIFY(foreign.isValid());

    verifyPlayerCopyOpens(tmpdir.path());
}

void SingleInstanceTest::oneCopyRunsInAGameFolder_data()
{
    QTest::addColumn<bool>("playerFirst");
    QTest::addColumn<bool>("otherTmpdir");
    QTest::newRow("rootFirst/sameTemporaryFolder") << false << false;
    QTest::newRow("rootFirst/otherTemporaryFolder") << false << true;
    QTest::newRow("playerFirst/sameTemporaryFolder") << true << false;
    QTest::newRow("playerFirst/otherTemporaryFolder") << true << true;
}

// A copy run with sudo and the player's own in one game folder: the second
// would act on an analysis that the first makes stale. Whichever account
// comes second is refused while the first runs, and starts once it was killed.
void SingleInstanceTest::oneCopyRunsInAGameFolder()
{
    if (!playerCanRun())
        QSKIP("needs root outside a user namespace to run a copy as uid 65534");
    QFETCH(bool, playerFirst);
    const QString firstTmpdir = ipcFolder.path();
    const QString nextTmpdir = secondTmpdir();
    QProcess first;
    startProgram(first, firstTmpdir, playerFirst);
    QVERIFY2(waitForClaims(first, accountOf(playerFirst), gameFolder), "the first copy never held the game folder");

    verifyRefused(nextTmpdir, !playerFirst);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(first.state(), QProcess::Running);
    kill(first, firstTmpdir);

    QProcess next;
    startProgram(next, nextTmpdir, !playerFirst);
    QVERIFY2(waitForClaims(next, accountOf(!playerFirst), gameFolder), "the next copy never held the game folder");
    verifyRefused(firstTmpdir, playerFirst);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(next.state(), QProcess::Running);
    kill(next, nextTmpdir);
}

void SingleInstanceTest::copiesInTwoGameFoldersRunSideBySide_data()
{
    addTemporaryFolderRows();
}

// Copies of two accounts, each in a game folder of its own, act on nothing
// that the other sees.
void SingleInstanceTest::copiesInTwoGameFoldersRunSideBySide()
{
    if (!playerCanRun())
        QSKIP("needs root outside a user namespace to run a copy as uid 65534");
    const QString rootTmpdir = ipcFolder.path();
    QProcess root;
    startProgram(root, rootTmpdir, false, gameFolder);
    QVERIFY2(waitForClaims(root, accountOf(false), gameFolder), "root's copy never held its game folder");
    QProcess player;
    startProgram(player, secondTmpdir(), true, otherGameFolder);
    QVERIFY2(waitForClaims(player, unprivilegedUser, otherGameFolder), "the player's copy never held its game folder");

    QCOMPARE(root.state(), QProcess::Running);
    QCOMPARE(player.state(), QProcess::Running);
    player.kill();
    QVERIFY(player.waitForFinished(10000));
    kill(root, rootTmpdir);
}

// Only another copy's claim refuses a start: a folder that the account may not
// open, and so cannot change either, is no reason.
void SingleInstanceTest::playerStartsInAFolderItCannotOpen()
{
    if (!playerCanRun())
        QSKIP("needs root outside a user namespace to run a copy as uid 65534");
    verifyPlayerCopyOpens(ipcFolder.path(), folders.path());
}

// As the player, uid 65534, or as the test's own account.
void SingleInstanceTest::startProgram(QProcess &process, const QString &tmpdir, bool asPlayer, const QString &folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), tmpdir);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder.isEmpty() ? gameFolder : folder);
    if (asPlayer) {
        startUnprivileged(process, QStringLiteral(INSTALLER_PROGRAM), {});
    } else {
        process.setProgram(QStringLiteral(INSTALLER_PROGRAM));
        process.start();
    }
    QVERIFY(process.waitForStarted());
}

// A copy started in the game folder while another runs there, or while
// another of the same account runs, exits at once with 0 and says nothing.
void SingleInstanceTest::verifyRefused(const QString &tmpdir, bool asPlayer)
{
    QProcess refused;
    startProgram(refused, tmpdir, asPlayer);
    QVERIFY(refused.waitForFinished(10000));
    QCOMPARE(refused.exitStatus(), QProcess::NormalExit);
    QCOMPARE(refused.exitCode(), 0);
    QVERIFY(refused.readAllStandardOutput().isEmpty());
}

// The player's copy gets past the guard: it holds the player's claim, refuses
// a second copy of the player's and goes on running with its window.
void SingleInstanceTest::verifyPlayerCopyOpens(const QString &tmpdir, const QString &folder)
{
    QProcess player;
    startProgram(player, tmpdir, true, folder);
    if (!waitForClaim(player, unprivilegedUser)) {
        const QString seen = player.state() == QProcess::NotRunning
            ? QStringLiteral("exited with code %1 without a window").arg(player.exitCode())
            : QStringLiteral("never held its claim");
        QFAIL(qPrintable(QStringLiteral("the player's copy ") + seen));
    }
    verifyRefused(tmpdir, true);
    QVERIFY2(!player.waitForFinished(0), "the player's copy ended");
    kill(player, tmpdir);
}

QByteArray SingleInstanceTest::segmentKeyFileIn(const QString &tmpdir) const
{
    // Qt names the key file after the temporary folder.
    QByteArray keyFile = segmentKeyFile;
    return keyFile.replace(QFile::encodeName(ipcFolder.path()), QFile::encodeName(tmpdir));
}

// Reads the segment's attach count without attaching. An attaching probe
// would take Qt's lock semaphore, which the program's copies create and remove
// as they come and go; losing that race leaves the probe attached for good.
// -1: there is no segment.
int SingleInstanceTest::attachCount(const QString &tmpdir) const
{
    const key_t key = ftok(segmentKeyFileIn(tmpdir).constData(), 'Q');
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

void SingleInstanceTest::kill(QProcess &process, const QString &tmpdir, int signal)
{
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(10000));
    // The kernel can drop a killed copy's attachment, socket and lock a little
    // after it has reported the exit; each test kills the only copy still
    // running.
    QTRY_VERIFY_WITH_TIMEOUT(!segmentHeld(tmpdir), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(claimHolders().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(folderLockHolders(gameFolder).isEmpty(), 10000);
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
