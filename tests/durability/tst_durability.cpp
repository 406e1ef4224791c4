#include "backupstore.h"
#include "diskmodel.h"
#include "filebytes.h"
#include "gamefixture.h"
#include "mounts.h"
#include "resourcetexts.h"
#include "syscalltrace.h"
#include "workerrun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

constexpr qint64 pageSize = 4096;

bool isLine(const TraceEvent &event, int line)
{
    return event.kind == TraceEvent::Output && event.text == QStringLiteral("line %1 0\n").arg(line);
}

bool touches(const TraceEvent &event, const QString &path)
{
    return event.kind != TraceEvent::Output && event.kind != TraceEvent::Sync
        && (event.path == path || event.target == path);
}

bool takesFrom(const TraceEvent &event, const QString &folder)
{
    const bool removing = event.kind == TraceEvent::Remove || event.kind == TraceEvent::Rename;
    return removing && (event.path == folder || event.path.startsWith(folder + QLatin1Char('/')));
}

// The mode itself; the "user" bits say what the tests' own user (root) may do.
QFileDevice::Permissions modeBits(const QString &path)
{
    return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Puts a short text in a folder of its own with room for it but not for its
// translation, so that the merge runs out of room and the install rolls back.
bool leaveNoRoomToMerge(const GameFixture &game, Mounts &mounts, const QByteArray &text)
{
    const qint64 room = (text.size() / pageSize + 3) * pageSize;
    return room < resourceBytes(1).size() && mounts.tmpfs(QFileInfo(game.gamePath(1)).path(), room)
        && writeBytes(game.gamePath(1), text);
}

// Each entry's mode and content by relative path, a line each.
QString modesAndContents(const QString &folder)
{
    const QDir root(folder);
    const QMap<QString, QByteArray> contents = folderBytes(folder);
    QStringList lines;
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        const QByteArray digest = QCryptographicHash::hash(it.value(), QCryptographicHash::Md5).toHex();
        lines << QStringLiteral("%1 %2 %3").arg(it.key()).arg(int(modeBits(root.filePath(it.key()))), 0, 16).arg(QString::fromLatin1(digest));
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList notDurable(const DiskModel &disk, const QStringList &paths)
{
    QStringList missing;
    for (const QString &path : paths) {
        if (!disk.isDurable(path))
            missing << QFileInfo(path).fileName();
    }
    return missing;
}

} // namespace

class DurabilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installationSyncsBeforeEachCommitment();
    void removalSyncsBeforeTheBackupGoes();
    void rollbackSyncsBeforeTheBackupGoes();
    void gameFileNamesAlwaysHoldAWholeFile_data();
    void gameFileNamesAlwaysHoldAWholeFile();
    void linksKeepTheirTargets_data();
    void linksKeepTheirTargets();
    void hardLinkedMasterKeepsItsModes();

private:
    QVector<TraceEvent> trace(const GameFixture &game, const QString &operation);
    void verifyRestoredBeforeBackupGoes(const GameFixture &game, const QVector<TraceEvent> &events,
                                        const QByteArrayList &before);
};

void DurabilityTest::initTestCase()
{
    QVERIFY2(SyscallTrace::available(), "strace is needed (tools/install-deps installs it)");
}

QVector<TraceEvent> DurabilityTest::trace(const GameFixture &game, const QString &operation)
{
    SyscallTrace tracer;
    if (!tracer.record(QStringLiteral(WORKER_CHILD), { operation, game.folder() }))
        qWarning("%s", qPrintable(tracer.error()));
    if (tracer.exitCode() != 0)
        qWarning("the traced %s ended with %d", qPrintable(operation), tracer.exitCode());
    return tracer.exitCode() == 0 ? tracer.events() : QVector<TraceEvent>();
}

// Nothing of the game changes before the backups and their names are on the
// disk, and no success line is told before what it reports is.
void DurabilityTest::installationSyncsBeforeEachCommitment()
{
    GameFixture game;
    QVERIFY(game.isValid());
    const QVector<TraceEvent> events = trace(game, QStringLiteral("install"));
    QVERIFY(!events.isEmpty());

    const QString folder = game.folder();
    const QStringList backups { BackupStore::noticePath(folder), BackupStore::backupPath(folder, 0),
                                BackupStore::backupPath(folder, 1) };
    // The success lines of a complete run: 2 and 3 for the two files, 4 for all.
    const QVector<QStringList> toldDurable { {}, {}, { game.gamePath(0) }, { game.gamePath(1) },
                                             { game.gamePath(0), game.gamePath(1),
                                               BackupStore::informationPath(folder) } };
    DiskModel disk(folder);
    bool gameChanged = false;
    int linesSeen = 0;
    for (const TraceEvent &event : events) {
        if (!gameChanged && (touches(event, game.gamePath(0)) || touches(event, game.gamePath(1)))) {
            gameChanged = true;
            QCOMPARE(notDurable(disk, backups), QStringList());
        }
        if (isLine(event, linesSeen)) {
            QCOMPARE(notDurable(disk, toldDurable.value(linesSeen)), QStringList());
            ++linesSeen;
        }
        disk.apply(event);
    }
    QVERIFY(gameChanged);
    QCOMPARE(linesSeen, toldDurable.size());
}

void DurabilityTest::verifyRestoredBeforeBackupGoes(const GameFixture &game, const QVector<TraceEvent> &events,
                                                    const QByteArrayList &before)
{
    DiskModel disk(game.folder());
    bool backupTouched = false;
    for (const TraceEvent &event : events) {
        if (!backupTouched && takesFrom(event, game.backupFolder())) {
            backupTouched = true;
            QCOMPARE(notDurable(disk, { game.gamePath(0), game.gamePath(1) }).join(QLatin1Char(' ')), QString());
        }
        disk.apply(event);
    }
    QVERIFY(backupTouched);
    QVERIFY(!QFileInfo::exists(game.backupFolder()));
    QCOMPARE(readBytes(game.gamePath(0)), before.at(0));
    QCOMPARE(readBytes(game.gamePath(1)), before.at(1));
}

void DurabilityTest::removalSyncsBeforeTheBackupGoes()
{
    GameFixture game;
    QVERIFY(game.isValid());
    QVERIFY(runInstallation(game.folder()).succeeded());
    const QVector<TraceEvent> events = trace(game, QStringLiteral("remove"));
    QVERIFY(!events.isEmpty());
    verifyRestoredBeforeBackupGoes(game, events, { game.original(0), game.original(1) });
}

// A merge that runs out of room is rolled back; the font put back must be on
// the disk before its backup goes.
void DurabilityTest::rollbackSyncsBeforeTheBackupGoes()
{
    if (!Mounts::available())
        QSKIP("needs root and mount to make a small tmpfs that fills up");
    GameFixture game;
    QVERIFY(game.isValid());
    Mounts mounts;
    const QByteArray text = shortTexts();
    QVERIFY(leaveNoRoomToMerge(game, mounts, text));

    SyscallTrace tracer;
    QVERIFY(tracer.record(QStringLiteral(WORKER_CHILD), { QStringLiteral("install"), game.folder() }));
    QCOMPARE(tracer.exitCode(), 1);
    verifyRestoredBeforeBackupGoes(game, tracer.events(), { game.original(0), text });
}

namespace {

enum class Road { Installation, Removal, Rollback };

// What the trace did to a game file's name that could leave it without a
// whole file for a moment; empty when its only change was a new file, already
// on the disk, moved over it.
QStringList breaks(const QVector<TraceEvent> &events, const QString &root, const QStringList &gamePaths)
{
    QStringList found;
    DiskModel disk(root);
    for (const TraceEvent &event : events) {
        const QString name = QFileInfo(event.path).fileName();
        const bool onGameName = gamePaths.contains(event.path);
        if (event.kind == TraceEvent::Write && onGameName)
            found << QStringLiteral("written in place: ") + name;
        else if (event.kind == TraceEvent::Remove && onGameName)
            found << QStringLiteral("removed: ") + name;
        else if (event.kind == TraceEvent::Rename && onGameName)
            found << QStringLiteral("renamed away: ") + name;
        else if (event.kind == TraceEvent::Rename && gamePaths.contains(event.target) && !disk.hasSyncedData(event.path))
            found << QStringLiteral("moved over before its bytes were synced: ") + name;
        disk.apply(event);
    }
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Road)

void DurabilityTest::gameFileNamesAlwaysHoldAWholeFile_data()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("installation") << Road::Installation;
    QTest::newRow("removal") << Road::Removal;
    QTest::newRow("rollback") << Road::Rollback;
}

// A crash, a power cut or an "end task" at any moment leaves each game file's
// name holding either its old bytes or its new ones, whole.
void DurabilityTest::gameFileNamesAlwaysHoldAWholeFile()
{
    QFETCH(Road, road);
    GameFixture game;
    QVERIFY(game.isValid());
    Mounts mounts;
    QString operation = QStringLiteral("install");
    int exitCode = 0;
    if (road == Road::Removal) {
        QVERIFY(runInstallation(game.folder()).succeeded());
        operation = QStringLiteral("remove");
    } else if (road == Road::Rollback) {
        // The merge runs out of room, so the replaced font is put back.
        if (!Mounts::available())
            QSKIP("needs root and mount to make a small tmpfs that fills up");
        QVERIFY(leaveNoRoomToMerge(game, mounts, shortTexts()));
        exitCode = 1;
    }

    SyscallTrace tracer;
    QVERIFY2(tracer.record(QStringLiteral(WORKER_CHILD), { operation, game.folder() }), qPrintable(tracer.error()));
    QCOMPARE(tracer.exitCode(), exitCode);
    QCOMPARE(breaks(tracer.events(), game.folder(), { game.gamePath(0), game.gamePath(1) }).join(QStringLiteral("; ")), QString());
    if (road != Road::Installation)
        QVERIFY(game.inPlace(0));
}

void DurabilityTest::linksKeepTheirTargets_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<bool>("symbolic");
    QTest::newRow("font, symbolic link") << 0 << true;
    QTest::newRow("font, hard link") << 0 << false;
    QTest::newRow("text, symbolic link") << 1 << true;
    QTest::newRow("text, hard link") << 1 << false;
}

// A deploying tool's staging copy outside the game folder keeps its bytes
// through an installation and a removal; the folder gets the original back.
void DurabilityTest::linksKeepTheirTargets()
{
    QFETCH(int, file);
    QFETCH(bool, symbolic);
    GameFixture game;
    QVERIFY(game.isValid());
    QTemporaryDir staging;
    const QString outside = staging.filePath(QStringLiteral("staged"));
    const QByteArray original = game.original(file);
    QVERIFY(writeBytes(outside, original));
    // A read-only staging copy: a symbolic link's target keeps its mode too.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(outside, readOnly));
    const QByteArray gamePath = QFile::encodeName(game.gamePath(file));
    QVERIFY(QFile::remove(game.gamePath(file)));
    const QByteArray target = QFile::encodeName(outside);
    QCOMPARE(symbolic ? ::symlink(target.constData(), gamePath.constData())
                      : ::link(target.constData(), gamePath.constData()),
             0);

    QVERIFY(runInstallation(game.folder()).succeeded());
    QCOMPARE(readBytes(outside), original);
    QVERIFY(readBytes(game.gamePath(file)) != original);

    QVERIFY(runRemoval(game.folder()).succeeded());
    QCOMPARE(readBytes(outside), original);
    QCOMPARE(readBytes(game.gamePath(file)), original);
    QCOMPARE(modeBits(outside), readOnly);
}

// A player plays from a copy that `cp -al` made of a read-only master, as
// deploying tools do: until a file is replaced, both names are one file, so
// a mode changed in the copy would change in the master as well.
void DurabilityTest::hardLinkedMasterKeepsItsModes()
{
    GameFixture game;
    QVERIFY(game.isValid());
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QFileInfo &entry : entriesBelow(game.folder())) {
        if (entry.isFile())
            QVERIFY(QFile::setPermissions(entry.filePath(), readOnly));
    }
    QTemporaryDir masters;
    const QString master = masters.filePath(QStringLiteral("master"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), { QStringLiteral("-al"), game.folder(), master }), 0);
    const QString before = modesAndContents(master);

    QVERIFY(runInstallation(game.folder()).succeeded());
    QCOMPARE(modesAndContents(master), before);
    // The new files are their owner's to write, as the Windows side leaves them.
    QCOMPARE(modeBits(game.gamePath(0)), readOnly | QFileDevice::WriteOwner);
    QCOMPARE(modeBits(game.gamePath(1)), readOnly | QFileDevice::WriteOwner);

    QVERIFY(runRemoval(game.folder()).succeeded());
    QCOMPARE(modesAndContents(master), before);
    QCOMPARE(readBytes(game.gamePath(0)), game.original(0));
    QCOMPARE(readBytes(game.gamePath(1)), game.original(1));
}

QTEST_GUILESS_MAIN(DurabilityTest)
#include "tst_durability.moc"
