// A player may run the installer with sudo in their own game folder. What it
// rewrites there must stay theirs, and what it adds must be theirs too, or a
// later run without sudo cannot undo it.
#include "backupstore.h"
#include "filebytes.h"
#include "gamefixture.h"
#include "mounts.h"
#include "umaskscope.h"
#include "unprivileged.h"
#include "workerrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(OneOwnerVolume)

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint player = unprivilegedUser;
// Debian's "users": the group of a game folder that several accounts share.
constexpr uint sharedGroup = 100;

// "uid:gid" or "uid:gid mode" of the entry itself, a link not followed, or "missing".
QString statOf(const QString &path, bool withMode)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    const QString ids = QStringLiteral("%1:%2").arg(info.st_uid).arg(info.st_gid);
    return withMode ? ids + QStringLiteral(" %1").arg(uint(info.st_mode & 07777), 4, 8, QLatin1Char('0')) : ids;
}

QString owner(const QString &path)
{
    return statOf(path, false);
}

QString ownerAndMode(const QString &path)
{
    return statOf(path, true);
}

QString ownerAndMode(uint uid, uint gid, uint mode)
{
    return QStringLiteral("%1:%2 %3").arg(uid).arg(gid).arg(mode, 4, 8, QLatin1Char('0'));
}

// Every entry of the folder, the folder itself as ".", by relative path.
QMap<QString, QString> ownership(const QString &folder, QString (*state)(const QString &))
{
    QMap<QString, QString> entries { { QStringLiteral("."), state(folder) } };
    const QDir root(folder);
    for (const QFileInfo &info : entriesBelow(folder))
        entries.insert(root.relativeFilePath(info.filePath()), state(info.filePath()));
    return entries;
}

// One line per entry, so that a comparison shows every difference at once.
QString lines(const QMap<QString, QString> &entries)
{
    QStringList all;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        all << it.key() + QLatin1Char(' ') + it.value();
    return all.join(QLatin1Char('\n'));
}

bool handOver(const QString &folder, uint uid, uint gid)
{
    bool all = ::lchown(QFile::encodeName(folder).constData(), uid, gid) == 0;
    for (const QFileInfo &info : entriesBelow(folder))
        all = ::lchown(QFile::encodeName(info.filePath()).constData(), uid, gid) == 0 && all;
    return all;
}

bool setOwnerAndMode(const QString &path, uint uid, uint gid, uint mode)
{
    const QByteArray name = QFile::encodeName(path);
    return ::lchown(name.constData(), uid, gid) == 0 && ::chmod(name.constData(), mode) == 0;
}

// Every folder below folder, folder included, and every file get the one mode or the other.
bool setModes(const QString &folder, uint folderMode, uint fileMode)
{
    bool all = ::chmod(QFile::encodeName(folder).constData(), folderMode) == 0;
    for (const QFileInfo &info : entriesBelow(folder))
        all = ::chmod(QFile::encodeName(info.filePath()).constData(), info.isDir() ? folderMode : fileMode) == 0 && all;
    return all;
}

// The worker child as the unprivileged player (or another account), in groups besides its own.
UnprivilegedRun runAsPlayer(const QString &operation, const QString &folder, const QList<uint> &groups = {},
                            uint account = player)
{
    return runUnprivileged(QStringLiteral(WORKER_CHILD), { operation, folder }, QProcess::MergedChannels, groups,
                           account);
}

QByteArray childFailure(const QString &operation, const UnprivilegedRun &run)
{
    // Exit code 2: the child could not enter the folder. A told line "line <n> 2" is an error line.
    return QStringLiteral("the player's %1 ended with %2: %3").arg(operation).arg(run.exitCode).arg(run.output).toLocal8Bit();
}

// A game folder below a folder every user may pass through: a temporary
// directory is private to the user who made it.
class PlayerFolder
{
public:
    PlayerFolder()
        : passable(::chmod(QFile::encodeName(base.path()).constData(), 0711) == 0)
        , game(base.filePath(QStringLiteral("game")))
    {
    }

    bool isValid() const { return base.isValid() && passable && game.isValid(); }
    QString relative(int index) const { return QDir(game.folder()).relativeFilePath(game.gamePath(index)); }

    // The folder made the player's with the game files' modes of the row, and
    // expected set to every entry's owner and mode as a run must leave them: as
    // they were, but the game files writable to their owner.
    bool takeRow()
    {
        QFETCH(uint, fontMode);
        QFETCH(uint, textMode);
        if (!isValid() || !handOver(game.folder(), player, player)
            || !setOwnerAndMode(game.gamePath(0), player, player, fontMode)
            || !setOwnerAndMode(game.gamePath(1), player, player, textMode))
            return false;
        expected = ownership(game.folder(), ownerAndMode);
        expected[relative(0)] = ownerAndMode(player, player, fontMode | 0200);
        expected[relative(1)] = ownerAndMode(player, player, textMode | 0200);
        return true;
    }

    // The folder made root's, with the group "users" that may write it (2775,
    // files 0664), and expected as a run leaves it: the game files then belong
    // to the account that wrote them last, with the group and the mode.
    bool takeShared(uint lastWriter)
    {
        if (!isValid() || !handOver(game.folder(), 0, sharedGroup) || !setModes(game.folder(), 02775, 0664))
            return false;
        expected = ownership(game.folder(), ownerAndMode);
        for (int index : { 0, 1 })
            expected[relative(index)] = ownerAndMode(lastWriter, sharedGroup, 0664);
        return true;
    }

    QTemporaryDir base;
    bool passable;
    GameFixture game;
    QMap<QString, QString> expected;
};

} // namespace

class OwnershipTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rootInstallationKeepsThePlayersFiles_data();
    void rootInstallationKeepsThePlayersFiles();
    void playerRemovesARootInstallation_data();
    void playerRemovesARootInstallation();
    void filesOfOtherOwnersKeepTheirs();
    void playerRunsKeepModes_data();
    void playerRunsKeepModes();
    void memberOfTheFoldersGroupInstallsAndRemoves();
    void anotherMemberRemoves_data();
    void anotherMemberRemoves();
    void everyWriterOfAOneOwnerVolumeInstallsAndRemoves_data();
    void everyWriterOfAOneOwnerVolumeInstallsAndRemoves();
    void replacedLinkBelongsToTheLinksOwner();

private:
    void modesTable();
    void verifyGameFiles(const PlayerFolder &folder);
    void verifyBackupBelongsTo(const GameFixture &game, const QString &expectedOwner);
    void verifyRemoved(const PlayerFolder &folder);
    void verifyPlayerInstallsAndRemoves(const PlayerFolder &folder, const QString &backupOwner,
                                        const QList<uint> &groups);
};

void OwnershipTest::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("needs root to install as root and to hand the folder to another user");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs setpriv (util-linux) to run as an unprivileged user");
}

void OwnershipTest::modesTable()
{
    QTest::addColumn<uint>("fontMode");
    QTest::addColumn<uint>("textMode");
    QTest::newRow("font 0600, text 0644") << 0600u << 0644u;
    QTest::newRow("font 0400 read-only, text 0640") << 0400u << 0640u;
    QTest::newRow("font 0640, text 0444 read-only") << 0640u << 0444u;
}

// Both at once, so that a failure shows the font and the text.
void OwnershipTest::verifyGameFiles(const PlayerFolder &folder)
{
    QMap<QString, QString> actual, expected;
    for (int index : { 0, 1 }) {
        actual.insert(folder.relative(index), ownerAndMode(folder.game.gamePath(index)));
        expected.insert(folder.relative(index), folder.expected.value(folder.relative(index)));
    }
    QCOMPARE(lines(actual), lines(expected));
}

// Everything the installation made belongs to the owner of the game folder.
void OwnershipTest::verifyBackupBelongsTo(const GameFixture &game, const QString &expectedOwner)
{
    const QString backup = game.backupFolder();
    QMap<QString, QString> expected;
    for (const QString &made : { backup, BackupStore::noticePath(game.folder()), BackupStore::backupPath(game.folder(), 0),
                                 BackupStore::backupPath(game.folder(), 1), BackupStore::informationPath(game.folder()) })
        expected.insert(QDir(backup).relativeFilePath(made), expectedOwner);
    QCOMPARE(lines(ownership(backup, owner)), lines(expected));
}

// The bytes are back, owners and modes are as expected, and nothing of the
// installation or the removal is left (a "*.temp" file, say).
void OwnershipTest::verifyRemoved(const PlayerFolder &folder)
{
    QVERIFY(!QFileInfo::exists(folder.game.backupFolder()));
    QCOMPARE(readBytes(folder.game.gamePath(0)), folder.game.original(0));
    QCOMPARE(readBytes(folder.game.gamePath(1)), folder.game.original(1));
    QCOMPARE(lines(ownership(folder.game.folder(), ownerAndMode)), lines(folder.expected));
}

// The player installs and then removes, both without sudo, in groups besides their own.
void OwnershipTest::verifyPlayerInstallsAndRemoves(const PlayerFolder &folder, const QString &backupOwner,
                                                   const QList<uint> &groups)
{
    const UnprivilegedRun installation = runAsPlayer(QStringLiteral("install"), folder.game.folder(), groups);
    QVERIFY2(installation.exitCode == 0, childFailure(QStringLiteral("installation"), installation).constData());
    QVERIFY(folder.game.inBackup(0));
    QVERIFY(folder.game.inBackup(1));
    verifyGameFiles(folder);
    if (QTest::currentTestFailed())
        return;
    verifyBackupBelongsTo(folder.game, backupOwner);
    if (QTest::currentTestFailed())
        return;

    const UnprivilegedRun removal = runAsPlayer(QStringLiteral("remove"), folder.game.folder(), groups);
    QVERIFY2(removal.exitCode == 0, childFailure(QStringLiteral("removal"), removal).constData());
    verifyRemoved(folder);
}

void OwnershipTest::rootInstallationKeepsThePlayersFiles_data()
{
    modesTable();
}

// sudo in the player's folder: the replaced font and the merged text stay the
// player's with their modes (a read-only one made writable to its owner), and
// the backup folder is the player's.
void OwnershipTest::rootInstallationKeepsThePlayersFiles()
{
    PlayerFolder folder;
    QVERIFY(folder.takeRow());

    QVERIFY(runInstallation(folder.game.folder()).succeeded());
    verifyGameFiles(folder);
    if (QTest::currentTestFailed())
        return;
    verifyBackupBelongsTo(folder.game, QStringLiteral("%1:%1").arg(player));
}

void OwnershipTest::playerRemovesARootInstallation_data()
{
    modesTable();
}

// After sudo installed, the player takes it back without sudo.
void OwnershipTest::playerRemovesARootInstallation()
{
    PlayerFolder folder;
    QVERIFY(folder.takeRow());

    QVERIFY(runInstallation(folder.game.folder()).succeeded());
    const UnprivilegedRun removal = runAsPlayer(QStringLiteral("remove"), folder.game.folder());
    QVERIFY2(removal.exitCode == 0, childFailure(QStringLiteral("removal"), removal).constData());
    verifyRemoved(folder);
}

// Game files of owners other than the folder's (a shared install, say) keep
// theirs through a root installation and a root removal, while what the
// installation makes goes to the folder's owner and group, not to a file's.
void OwnershipTest::filesOfOtherOwnersKeepTheirs()
{
    PlayerFolder folder;
    QVERIFY(folder.isValid());
    const GameFixture &game = folder.game;
    QVERIFY(handOver(game.folder(), player, 65531));
    QVERIFY(setOwnerAndMode(game.gamePath(0), 65533, 65532, 0640));
    QVERIFY(setOwnerAndMode(game.gamePath(1), 65532, 65533, 0444));
    folder.expected = ownership(game.folder(), ownerAndMode);
    folder.expected[folder.relative(1)] = ownerAndMode(65532, 65533, 0644);

    QVERIFY(runInstallation(game.folder()).succeeded());
    verifyGameFiles(folder);
    if (QTest::currentTestFailed())
        return;
    verifyBackupBelongsTo(game, QStringLiteral("%1:65531").arg(player));
    if (QTest::currentTestFailed())
        return;

    QVERIFY(runRemoval(game.folder()).succeeded());
    verifyRemoved(folder);
}

void OwnershipTest::playerRunsKeepModes_data()
{
    modesTable();
}

// Without sudo the files are the player's anyway; their modes must stay.
void OwnershipTest::playerRunsKeepModes()
{
    PlayerFolder folder;
    QVERIFY(folder.takeRow());
    verifyPlayerInstallsAndRemoves(folder, QStringLiteral("%1:%1").arg(player), {});
}

// A game folder of root's that the group "users" may write (2775, files
// 0664): a member installs and removes without owning a file there. The
// files they replace become theirs, as any file they write, and keep the
// group and the mode.
void OwnershipTest::memberOfTheFoldersGroupInstallsAndRemoves()
{
    PlayerFolder folder;
    QVERIFY(folder.takeShared(player));
    verifyPlayerInstallsAndRemoves(folder, QStringLiteral("%1:%2").arg(player).arg(sharedGroup), { sharedGroup });
}

void OwnershipTest::anotherMemberRemoves_data()
{
    QTest::addColumn<uint>("installer");
    QTest::addColumn<uint>("remover");
    QTest::newRow("root installs, a member removes") << 0u << player;
    QTest::newRow("a member installs, another removes") << player << secondUser;
}

// The shared folder of root's that the group "users" may write (2775, files
// 0664). One account installs with the usual umask 022; what it makes keeps
// the folder's bits, so that another member takes it all back.
void OwnershipTest::anotherMemberRemoves()
{
    QFETCH(uint, installer);
    QFETCH(uint, remover);
    PlayerFolder folder;
    QVERIFY(folder.takeShared(remover));
    const GameFixture &game = folder.game;

    {
        const UmaskScope usual(022);
        const UnprivilegedRun installation = runAsPlayer(QStringLiteral("install"), game.folder(), { sharedGroup }, installer);
        QVERIFY2(installation.exitCode == 0, childFailure(QStringLiteral("installation"), installation).constData());
    }
    const QString backup = lines(ownership(game.backupFolder(), ownerAndMode));

    const UnprivilegedRun removal = runAsPlayer(QStringLiteral("remove"), game.folder(), { sharedGroup }, remover);
    QVERIFY2(removal.exitCode == 0, childFailure(QStringLiteral("removal"), removal).constData());
    verifyRemoved(folder);
    const QString made = ownerAndMode(installer, sharedGroup, 0664);
    const QMap<QString, QString> expected { { QStringLiteral("."), ownerAndMode(installer, sharedGroup, 02775) },
                                            { QStringLiteral("dont_touch_anything.txt"), made },
                                            { QStringLiteral("BACKUP-0.kx"), made },
                                            { QStringLiteral("BACKUP-1.kx"), made },
                                            { QStringLiteral("Velmor-Information.json"), made } };
    QCOMPARE(backup, lines(expected));
}

void OwnershipTest::everyWriterOfAOneOwnerVolumeInstallsAndRemoves_data()
{
    QTest::addColumn<OneOwnerVolume>("volume");
    QTest::addColumn<uint>("account");
    const QPair<const char *, OneOwnerVolume> volumes[] = { { "exFAT", OneOwnerVolume::ExFat },
                                                            { "NTFS", OneOwnerVolume::Ntfs },
                                                            { "FUSE FAT", OneOwnerVolume::FuseFat } };
    const QPair<const char *, uint> accounts[] = { { "its owner", secondUser }, { "a member", player }, { "root", 0u } };
    for (const auto &volume : volumes) {
        for (const auto &account : accounts)
            QTest::addRow("%s, %s", volume.first, account.first) << volume.second << account.second;
    }
}

// A drive mounted for one member of "users": every file shows as theirs and
// 0775, and no owner or mode can change. Every account that may write there
// installs and removes, and gets the original bytes back.
void OwnershipTest::everyWriterOfAOneOwnerVolumeInstallsAndRemoves()
{
    QFETCH(OneOwnerVolume, volume);
    QFETCH(uint, account);
    if (!Mounts::available() || !QFileInfo::exists(QStringLiteral("/dev/fuse")))
        QSKIP("needs root, mount and FUSE for a volume of one owner");
    QTemporaryDir base;
    QVERIFY(base.isValid() && ::chmod(QFile::encodeName(base.path()).constData(), 0711) == 0);
    const QString mountPoint = base.filePath(QStringLiteral("drive"));
    QVERIFY(QDir().mkdir(mountPoint));
    Mounts mounts;
    QVERIFY(mounts.oneOwner(volume, base.filePath(QStringLiteral("drive.img")), mountPoint, secondUser, sharedGroup));
    const GameFixture game(mountPoint + QStringLiteral("/game"));
    QVERIFY(game.isValid());

    const UnprivilegedRun installation = runAsPlayer(QStringLiteral("install"), game.folder(), { sharedGroup }, account);
    QVERIFY2(installation.exitCode == 0, childFailure(QStringLiteral("installation"), installation).constData());
    QVERIFY(game.inBackup(0));
    QVERIFY(game.inBackup(1));
    const UnprivilegedRun removal = runAsPlayer(QStringLiteral("remove"), game.folder(), { sharedGroup }, account);
    QVERIFY2(removal.exitCode == 0, childFailure(QStringLiteral("removal"), removal).constData());
    QCOMPARE(readBytes(game.gamePath(0)), game.original(0));
    QCOMPARE(readBytes(game.gamePath(1)), game.original(1));
    QVERIFY(!QFileInfo::exists(game.backupFolder()));
}

// The player's font is their link to a file of root's. The file that takes
// the link's place under sudo is the link owner's, so that the player takes
// the localization back without sudo; the file behind the link stays as it was.
void OwnershipTest::replacedLinkBelongsToTheLinksOwner()
{
    PlayerFolder folder;
    QVERIFY(folder.isValid());
    const GameFixture &game = folder.game;
    QVERIFY(handOver(game.folder(), player, player));
    QTemporaryDir rootsFolder;
    const QString behind = rootsFolder.filePath(QStringLiteral("ENGLISH.DPC"));
    QVERIFY(writeBytes(behind, game.original(0)));
    QVERIFY(setOwnerAndMode(behind, 0, 0, 0644));
    const QByteArray font = QFile::encodeName(game.gamePath(0));
    QVERIFY(QFile::remove(game.gamePath(0)));
    QCOMPARE(::symlink(QFile::encodeName(behind).constData(), font.constData()), 0);
    QCOMPARE(::lchown(font.constData(), player, player), 0);

    QVERIFY(runInstallation(game.folder()).succeeded());
    QVERIFY(!QFileInfo(game.gamePath(0)).isSymLink());
    QCOMPARE(ownerAndMode(game.gamePath(0)), ownerAndMode(player, player, 0644));

    const UnprivilegedRun removal = runAsPlayer(QStringLiteral("remove"), game.folder());
    QVERIFY2(removal.exitCode == 0, childFailure(QStringLiteral("removal"), removal).constData());
    QCOMPARE(readBytes(game.gamePath(0)), game.original(0));
    QCOMPARE(ownerAndMode(game.gamePath(0)), ownerAndMode(player, player, 0644));
    QCOMPARE(readBytes(behind), game.original(0));
    QCOMPARE(ownerAndMode(behind), ownerAndMode(0, 0, 0644));
}

QTEST_GUILESS_MAIN(OwnershipTest)
#include "tst_ownership.moc"
