// A game folder's own name is used as it is: off Windows a backslash in it is
// an ordinary character, not a separator to convert.
#include "analysis.h"
#include "analysistypes.h"
#include "backupstore.h"
#include "demogamefolder.h"
#include "filebytes.h"
#include "gamebinaries.h"
#include "gamefixture.h"
#include "workerrun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The same scenario runs once per value, so analysis, installation and removal are each checked
// against the same pair of folders.
enum class Road { Analysis, Installation, Removal };

} // namespace

// The macro specialises a Qt template, so it must stand outside the unnamed namespace. Without it
// addColumn<Road>() and QFETCH could not carry the enum.
Q_DECLARE_METATYPE(Road)

class GameFolderNameTest : public QObject
{
    Q_OBJECT

private slots:
    void backslashInFolderNameActsOnThatFolderOnly_data();
    void backslashInFolderNameActsOnThatFolderOnly();
};

void GameFolderNameTest::backslashInFolderNameActsOnThatFolderOnly_data()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("analysis") << Road::Analysis;
    QTest::newRow("installation") << Road::Installation;
    QTest::newRow("removal") << Road::Removal;
}

void GameFolderNameTest::backslashInFolderNameActsOnThatFolderOnly()
{
    QFETCH(Road, road);
    const QTemporaryDir parent;
    QVERIFY(parent.isValid());
    // The look-alike stands where turning the backslash into a slash would
    // lead, and holds the other build, so that reading it shows.
    const DemoGameFolder lookAlike(parent.filePath(QStringLiteral("Games/Duskmire")), 1, 1);
    QVERIFY(lookAlike.isValid());
    // The listing is taken before the game exists and compared again after its creation and after
    // the worker, so a change made through the wrong path shows.
    const QStringList lookAlikeListing = lookAlike.listing();

    // This creates one directory whose name contains a backslash, directly in parent. It is not
    // Duskmire inside Games, although both end up side by side on disk.
    const QString name = parent.filePath(QStringLiteral("Games\\Duskmire"));
    const GameFixture game(name);
    QVERIFY(game.isValid());
    QVERIFY(QFileInfo(name).isDir());
    QCOMPARE(lookAlike.listing(), lookAlikeListing);
    // If both folders held the same font, reading the wrong one would go unnoticed, so the
    // difference is checked before the verdict is relied on.
    QVERIFY(game.original(0) != readBytes(lookAlike.filePath(QStringLiteral("FONT\\ENGLISH.DPC"))));

    switch (road) {
    case Road::Analysis: {
        const Verdict verdict = analyse(game.folder());
        QCOMPARE(verdict.operation, int(AllUnpatched));
        // Named first because commas inside braces would be split into separate QCOMPARE
        // arguments.
        const QVector<QPair<qint8, int>> build0 { { 0, 0 }, { 0, 0 } };
        QCOMPARE(verdict.files, build0);
        QVERIFY(game.inPlace(0) && game.inPlace(1));
        break;
    }
    case Road::Installation: {
        const WorkerRun run = runInstallation(game.folder());
        QVERIFY2(run.succeeded(), qPrintable(run.lines.join(QLatin1Char('\n'))));
        QCOMPARE(readBytes(game.gamePath(0)), GameBinaries::replacementFont());
        QVERIFY(!game.inPlace(1));
        QVERIFY(game.inBackup(0) && game.inBackup(1));
        QVERIFY(QFileInfo(BackupStore::informationPath(game.folder())).isFile());
        break;
    }
    case Road::Removal: {
        // A removal needs a backup to work from, so an installation has to succeed on the same
        // folder first.
        QVERIFY(runInstallation(game.folder()).succeeded());
        const WorkerRun run = runRemoval(game.folder());
        QVERIFY2(run.succeeded(), qPrintable(run.lines.join(QLatin1Char('\n'))));
        QVERIFY(game.inPlace(0) && game.inPlace(1));
        QVERIFY(!QFileInfo::exists(game.backupFolder()));
        break;
    }
    }
    QCOMPARE(lookAlike.listing(), lookAlikeListing);
    // Nothing strayed beside the two folders either.
    QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({ QStringLiteral("Games"), QStringLiteral("Games\\Duskmire") }));
}

// No GUI application is created, so the test runs without a display. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(GameFolderNameTest)
#include "tst_gamefoldername.moc"
