// A player lets another account read the game through an ACL entry. The
// replaced, merged and restored files are new files: each must take the
// access ACL of the one it replaces, or that account is locked out. The
// backups hold the same bytes as the game files, and open to no one more.
#include "filebytes.h"
#include "gamefixture.h"
#include "mounts.h"
#include "umaskscope.h"
#include "unprivileged.h"
#include "workerrun.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The access ACL in its short text form, or why it could not be read.
QString accessList(const QString &path)
{
    const acl_t list = acl_get_file(QFile::encodeName(path).constData(), ACL_TYPE_ACCESS);
    if (list == nullptr)
        return QStringLiteral("unreadable: ") + QString::fromLocal8Bit(strerror(errno));
    char *text = acl_to_any_text(list, nullptr, ',', TEXT_NUMERIC_IDS);
    const QString result = QString::fromLatin1(text);
    acl_free(text);
    acl_free(list);
    return result;
}

bool setAccessList(const QString &path, const QString &text)
{
    const acl_t list = acl_from_text(text.toLatin1().constData());
    if (list == nullptr)
        return false;
    const bool set = acl_set_file(QFile::encodeName(path).constData(), ACL_TYPE_ACCESS, list) == 0;
    acl_free(list);
    return set;
}

bool readableBy(uint account, const QString &path)
{
    return runUnprivileged(QStringLiteral("head"), { QStringLiteral("-c1"), path }, QProcess::MergedChannels, {}, account)
               .exitCode
        == 0;
}

} // namespace

class AccessListsTest : public QObject
{
    Q_OBJECT

private slots:
    void entriesPassToTheNewFiles_data();
    void entriesPassToTheNewFiles();
    void volumeWithoutAccessListsIsNoFailure();
    void plainFilesKeepNoInheritedEntries();
    void backupOpensOnlyAsTheGameFilesDo_data();
    void backupOpensOnlyAsTheGameFilesDo();
};

void AccessListsTest::entriesPassToTheNewFiles_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<QString>("entries");
    QTest::newRow("font, a friend may read") << 0 << "user::rw-,user:65533:r--,group::---,mask::r--,other::---";
    QTest::newRow("text, another group may read")
        << 1 << "user::rw-,group::r--,group:65532:r--,mask::r--,other::---";
    QTest::newRow("text, a friend's write masked off")
        << 1 << "user::rw-,user:65533:rw-,group::---,mask::r--,other::r--";
}

// At the installation and again at the removal, both game files keep their
// lists: the one given the entries and the other, plain one.
void AccessListsTest::entriesPassToTheNewFiles()
{
    QFETCH(int, file);
    QFETCH(QString, entries);
    GameFixture game;
    QVERIFY(game.isValid());
    QVERIFY(setAccessList(game.gamePath(file), entries));
    const QString before[] = { accessList(game.gamePath(0)), accessList(game.gamePath(1)) };
    QCOMPARE(before[file], entries);

    QVERIFY(runInstallation(game.folder()).succeeded());
    QCOMPARE(accessList(game.gamePath(0)), before[0]);
    QCOMPARE(accessList(game.gamePath(1)), before[1]);

    QVERIFY(runRemoval(game.folder()).succeeded());
    QCOMPARE(readBytes(game.gamePath(file)), game.original(file));
    QCOMPARE(accessList(game.gamePath(0)), before[0]);
    QCOMPARE(accessList(game.gamePath(1)), before[1]);
}

// ramfs keeps no ACL: there is none to pass on, and both runs go through.
void AccessListsTest::volumeWithoutAccessListsIsNoFailure()
{
    if (!Mounts::available())
        QSKIP("needs root and mount for a volume without ACLs");
    QTemporaryDir base;
    Mounts mounts;
    QVERIFY(mounts.ramfs(base.path()));
    GameFixture game(base.filePath(QStringLiteral("game")));
    QVERIFY(game.isValid());
    QVERIFY(!setAccessList(game.gamePath(0), QStringLiteral("user::rw-,user:65533:r--,group::---,mask::r--,other::---")));

    QVERIFY(runInstallation(game.folder()).succeeded());
    QVERIFY(runRemoval(game.folder()).succeeded());
    QCOMPARE(readBytes(game.gamePath(0)), game.original(0));
    QCOMPARE(readBytes(game.gamePath(1)), game.original(1));
}

// The font's folder gives new files an entry for a friend, given after the
// font was made. The new font takes the font's plain list, not its folder's.
void AccessListsTest::plainFilesKeepNoInheritedEntries()
{
    GameFixture game;
    QVERIFY(game.isValid());
    const QString plain = accessList(game.gamePath(0));
    const QByteArray fontFolder = QFile::encodeName(QFileInfo(game.gamePath(0)).absolutePath());
    const acl_t inherited = acl_from_text("user::rwx,user:65533:rwx,group::r-x,mask::rwx,other::r-x");
    QVERIFY(inherited != nullptr);
    const bool set = acl_set_file(fontFolder.constData(), ACL_TYPE_DEFAULT, inherited) == 0;
    acl_free(inherited);
    QVERIFY(set);

    QVERIFY(runInstallation(game.folder()).succeeded());
    QCOMPARE(accessList(game.gamePath(0)), plain);
    QVERIFY(runRemoval(game.folder()).succeeded());
    QCOMPARE(accessList(game.gamePath(0)), plain);
}

void AccessListsTest::backupOpensOnlyAsTheGameFilesDo_data()
{
    QTest::addColumn<QString>("fileEntries");
    QTest::addColumn<QString>("folderEntries");
    QTest::newRow("files 0600") << "user::rw-,group::---,other::---" << "user::rwx,group::r-x,other::r-x";
    QTest::newRow("the files' ACL keeps the reader out")
        << "user::rw-,user:65534:---,group::r--,mask::r--,other::r--" << "user::rwx,group::r-x,other::r-x";
    QTest::newRow("a group of the folder's ACL may write, files 0600")
        << "user::rw-,group::---,other::---" << "user::rwx,group::r-x,group:65532:rwx,mask::rwx,other::r-x";
}

// Root installs with the usual umask in a game folder that another account
// may pass through. That account reads no backup of a game file it may not
// read, and the backup folder opens to the accounts the game folder does.
void AccessListsTest::backupOpensOnlyAsTheGameFilesDo()
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to read as another account");
    QFETCH(QString, fileEntries);
    QFETCH(QString, folderEntries);
    QTemporaryDir base;
    QVERIFY(base.isValid() && ::chmod(QFile::encodeName(base.path()).constData(), 0711) == 0);
    GameFixture game(base.filePath(QStringLiteral("game")));
    QVERIFY(game.isValid());
    QVERIFY(setAccessList(game.folder(), folderEntries));
    for (int file : { 0, 1 }) {
        QVERIFY(setAccessList(game.gamePath(file), fileEntries));
        QVERIFY(!readableBy(unprivilegedUser, game.gamePath(file)));
    }

    {
        const UmaskScope usual(022);
        QVERIFY(runInstallation(game.folder()).succeeded());
    }
    for (int file : { 0, 1 })
        QVERIFY2(!readableBy(unprivilegedUser, game.backupPath(file)),
                 qPrintable(QStringLiteral("uid 65534 reads ") + game.backupPath(file)));
    QCOMPARE(accessList(game.backupFolder()), folderEntries);
    QCOMPARE(accessList(game.backupPath(0)), fileEntries);
    QCOMPARE(accessList(game.backupPath(1)), fileEntries);
}

QTEST_GUILESS_MAIN(AccessListsTest)
#include "tst_accesslists.moc"
