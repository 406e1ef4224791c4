// A player lets another account read the game through an ACL entry. The
// replaced, merged and restored files are new files: each must take the
// access ACL of the one it replaces, or that account is locked out.
#include "filebytes.h"
#include "gamefixture.h"
#include "mounts.h"
#include "workerrun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <acl/libacl.h>
#include <sys/acl.h>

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

} // namespace

class AccessListsTest : public QObject
{
    Q_OBJECT

private slots:
    void entriesPassToTheNewFiles_data();
    void entriesPassToTheNewFiles();
    void volumeWithoutAccessListsIsNoFailure();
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

QTEST_GUILESS_MAIN(AccessListsTest)
#include "tst_accesslists.moc"
