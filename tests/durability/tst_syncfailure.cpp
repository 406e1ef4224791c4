/*
 * Counts the fsync calls of an undisturbed installation or removal, then repeats that run once per
 * call with that one call made to fail. The failure is injected through libfiu's control
 * functions, looked up at run time, and two file-wide counters link the guard object that arms it
 * to the callback that libfiu asks. Preparation has to come before the guard is created, or its
 * syncs would be counted and failed too. The first error line of each run is collected, and the
 * set must equal the expected messages in the end.
 */
#include "backupstore.h"
#include "expectedlines.h"
#include "gamefixture.h"
#include "workerrun.h"

#include <QFileInfo>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>

namespace {

// libfiu's control call, there when fiu-run preloads it: the callback decides
// for each fsync whether it fails.
using FailureDecision = int(const char *name, int *failnum, void **failinfo, unsigned int *flags);
using EnableExternal = int (*)(const char *name, int failnum, void *failinfo, unsigned int flags,
                               FailureDecision *decide);
using Disable = int (*)(const char *name);

const char syncPoint[] = "posix/io/sync/fsync";

// Atomic, so that an fsync made on another thread than the test's is counted correctly too.
std::atomic<int> syncsSeen { 0 };
std::atomic<int> failingSync { 0 };

int decide(const char *, int *, void **, unsigned int *)
{
    // The count goes up before the comparison, so numbering starts at 1 and a failingSync of 0
    // matches nothing. With 3, calls 1 and 2 pass, the third fails and the fourth passes again.
    return ++syncsSeen == failingSync ? 1 : 0;
}

// Fails the nth fsync of what runs while it lives (0: none), and counts them all.
class FailingSync
{
public:
    explicit FailingSync(int nth)
    {
        // Both counters are set before the point is enabled, so the first intercepted call already
        // finds a fresh count.
        syncsSeen = 0;
        failingSync = nth;
        // Without the preload the lookup gives null, and armed stays false instead of the program
        // failing to link.
        const auto enable = reinterpret_cast<EnableExternal>(dlsym(RTLD_DEFAULT, "fiu_enable_external"));
        armed = enable && enable(syncPoint, 1, reinterpret_cast<void *>(intptr_t(EIO)), 0, decide) == 0;
    }
    ~FailingSync()
    {
        if (const auto disable = reinterpret_cast<Disable>(dlsym(RTLD_DEFAULT, "fiu_disable")))
            disable(syncPoint);
    }
    bool isArmed() const { return armed; }
    static int seen() { return syncsSeen; }

private:
    bool armed = false;
};

WorkerRun runWorker(const GameFixture &game, bool installing)
{
    return installing ? runInstallation(game.folder()) : runRemoval(game.folder());
}

QString firstError(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('2')))
            return line;
    }
    return QString();
}

} // namespace

class SyncFailureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachFailedSyncIsAFailedWrite_data();
    void eachFailedSyncIsAFailedWrite();

private:
    void prepare(const GameFixture &game, bool installing);
    int syncsOfACleanRun(bool installing);
};

void SyncFailureTest::initTestCase()
{
    QVERIFY2(FailingSync(0).isArmed(), "run under fiu-run -x (ctest does), with fiu-utils installed");
}

void SyncFailureTest::prepare(const GameFixture &game, bool installing)
{
    if (!installing)
        QVERIFY(!runWorker(game, true).failed);
}

// Returns -1 for an unusable fixture or a failed run, which the caller's check for more than 0
// rejects along with a run that never syncs.
int SyncFailureTest::syncsOfACleanRun(bool installing)
{
    GameFixture game;
    if (!game.isValid())
        return -1;
    prepare(game, installing);
    FailingSync counter(0);
    return runWorker(game, installing).failed ? -1 : FailingSync::seen();
}

void SyncFailureTest::eachFailedSyncIsAFailedWrite_data()
{
    QTest::addColumn<bool>("installing");
    // The position matters for index 4, the information file's message, which the test looks up.
    QTest::addColumn<QStringList>("firstErrors");
    const QString reason3 = QStringLiteral("برنامه نمیتواند فایل جدید بسازد.");
    const QString reason4 = QStringLiteral("برنامه در اعمال پچ سفارشی شکست خورد.");
    QTest::newRow("installation") << true
        << QStringList { failure(QStringLiteral("برنامه در نوشتن فایل جدید در پوشه بکاپ با مشکل مواجه شد.")),
                         failure(QStringLiteral("در پشتیبانی گرفتن از فایل ها مشکلی پیش آمد.")),
                         failure(QStringLiteral("پچ فایل 1 شکست خورد."), reason3),
                         failure(QStringLiteral("پچ فایل 2 شکست خورد."), reason4),
                         failure(QStringLiteral("در نوشتن فایل جیسون اطلاعات مشکلی پیش اومد.")) };
    QTest::newRow("removal") << false
        << QStringList { failure(QStringLiteral("در بارگذاری فایل بکاپ برخی مشکلات پیش اومد.")) };
}

// Every sync a run makes, failed in turn: the run reports the step's failure,
// and the original bytes stay in place or in a backup that holds them.
void SyncFailureTest::eachFailedSyncIsAFailedWrite()
{
    QFETCH(bool, installing);
    QFETCH(QStringList, firstErrors);
    const int total = syncsOfACleanRun(installing);
    QVERIFY2(total > 0, "a clean run makes syncs");

    QSet<QString> seen;
    for (int nth = 1; nth <= total; ++nth) {
        GameFixture game;
        QVERIFY(game.isValid());
        prepare(game, installing);
        WorkerRun run;
        {
            // The scope ends the injection before the checks below look at the files.
            FailingSync failing(nth);
            run = runWorker(game, installing);
        }
        const QByteArray where = QByteArray::number(nth) + " of " + QByteArray::number(total);
        QVERIFY2(run.failed, where.constData());
        QCOMPARE(run.finished, 1);
        const QString first = firstError(run.lines);
        // Several syncs may lead to the same message, hence a set.
        seen.insert(first);
        // An information file that may not have reached the disk is no record.
        if (first == firstErrors.value(4))
            QVERIFY2(!QFileInfo::exists(BackupStore::informationPath(game.folder())), where.constData());
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(game.recoverable(i), where.constData());
            QVERIFY2(!QFileInfo::exists(game.backupPath(i)) || game.inBackup(i), where.constData());
        }
    }
    // Fails on an unlisted first error and also on a listed message that no sync produced.
    QCOMPARE(QSet<QString>(firstErrors.begin(), firstErrors.end()), seen);
}

QTEST_GUILESS_MAIN(SyncFailureTest)
#include "tst_syncfailure.moc"
