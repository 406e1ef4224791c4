// The window hands the workers QDir::currentPath() as the game folder, but on
// Linux that path can stop naming the working directory: the folder renamed
// while the window waits (with another game now at the old path, or nothing),
// a name whose bytes do not decode, a path too long to read back. Then nothing
// may be read, changed or created through the path, in the game folder or
// wherever the path leads.
#include "analysis.h"
#include "analysistypes.h"
#include "backupstore.h"
#include "expectedlines.h"
#include "filebytes.h"
#include "gamebinaries.h"
#include "gamefixture.h"
#include "gameconstants.h"
#include "gamepath.h"
#include "installerprocess.h"
#include "patchedprocess.h"
#include "workerrecorder.h"
#include "workerrun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// How the path handed to the worker comes to miss the working directory.
enum class Stale {
    RenamedNothingLeft,          // renamed; nothing at the old path
    RenamedOverOtherBuild,       // renamed; the other build now at the old path
    RenamedOverInstalledBuild,   // the same, with its own backup folder
    Latin1Name,                  // "Duskmire\xE9": the path names the U+FFFD look-alike
    BeyondPathMax,               // the path cannot be read back and is ""
};

enum class Road { Installation, Removal };

const QString rootBackup = QStringLiteral("/Velmor_Backup");

QString folderFailure()
{
    return failure(QStringLiteral("برنامه در ساخت پوشه بکاپ با مشکل مواجه شد."));
}

QString cannotOpenBackup(int number)
{
    return failure(QStringLiteral("برنامه در بازکردن فایل پشتیبان %1 با مشکل مواجه شد.").arg(number));
}

bool renamed(Stale stale)
{
    return stale != Stale::Latin1Name && stale != Stale::BeyondPathMax;
}

// Every entry below folder with its content digest, "none" when it is not there.
QStringList contentOf(const QString &folder)
{
    if (!QFileInfo::exists(folder))
        return { QStringLiteral("none") };
    QStringList lines;
    const QMap<QString, QByteArray> entries = folderBytes(folder);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        lines << it.key() + QLatin1Char(' ')
                + QString::fromLatin1(QCryptographicHash::hash(it.value(), QCryptographicHash::Md5).toHex());
    return lines;
}

bool backedUp(const QString &folder, int index, const QByteArray &original)
{
    QByteArray content;
    return BackupStore::load(BackupStore::backupPath(folder, index), content) == BackupStore::LoadStatus::Loaded
        && content == original;
}

// A demo game in parent/Duskmire, the working directory, and the ways the
// path to it goes stale.
class StaleGame
{
public:
    StaleGame(Stale stale, bool installed)
        : stale(stale)
        , oldPath(parent.filePath(QStringLiteral("Duskmire")))
        , game(oldPath)
        , rootBackupBefore(QFileInfo::exists(rootBackup))
    {
        valid = parent.isValid() && game.isValid() && !rootBackupBefore
            && (!installed || runInstallation(game.folder()).succeeded()) && makeOther() && arrive();
    }

    ~StaleGame()
    {
        // Back to a folder Qt can name, so the temporary directory can go.
        ::chdir(QFile::encodeName(parent.path()).constData());
        if (stale == Stale::Latin1Name)
            ::rename(latin1Name().constData(), QFile::encodeName(oldPath).constData());
        if (stale == Stale::BeyondPathMax)
            QProcess::execute(QStringLiteral("rm"), { QStringLiteral("-rf"), QStringLiteral("--"), nestName() });
        // Made by a run that followed the empty path to "/".
        if (!rootBackupBefore && QFileInfo::exists(rootBackup))
            QDir(rootBackup).removeRecursively();
    }

    bool isValid() const { return valid; }
    QByteArray original(int index) const { return game.original(index); }

    // The game folder as it can be named now: through the working directory
    // when no absolute path reaches it.
    QString here() const
    {
        if (!renamed(stale))
            return QStringLiteral(".");
        return moved ? movedPath() : oldPath;
    }

    QByteArray gameBytes(int index) const { return readBytes(GamePath::join(here(), gameFiles[index].path)); }

    // Renames the game folder away, the working directory following it, and
    // puts the other build at the old path where the row has one. The other
    // rows' path never reached the folder: nothing to do.
    bool moveAway()
    {
        if (!renamed(stale) || moved)
            return true;
        moved = QDir().rename(oldPath, movedPath());
        const bool followed = moved && QDir::currentPath() == movedPath();
        return followed && (stale == Stale::RenamedNothingLeft || QDir().rename(otherPath(), oldPath));
    }

    // Everything but the game folder the path could lead a run to: the other
    // build (at the old path or as the look-alike), the folder's neighbours,
    // and the root a "%1/%2" of "" lands at.
    QStringList elsewhere() const
    {
        QStringList lines = contentOf(renamed(stale) ? oldPath : otherPath());
        lines << QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        lines << QStringLiteral("root backup folder: %1").arg(QFileInfo::exists(rootBackup));
        return lines;
    }

private:
    QString movedPath() const { return parent.filePath(QStringLiteral("Duskmire-moved")); }

    QString otherPath() const
    {
        if (stale == Stale::Latin1Name)
            return oldPath + QChar(0xFFFD);
        return parent.filePath(QStringLiteral("Other"));
    }

    QByteArray latin1Name() const { return QFile::encodeName(oldPath) + "\xE9"; }
    static QString nestName() { return QString(200, QLatin1Char('n')); }

    bool makeOther()
    {
        if (stale == Stale::RenamedNothingLeft || stale == Stale::BeyondPathMax)
            return true;
        other.reset(new DemoGameFolder(otherPath(), 1, 1));
        if (!other->isValid())
            return false;
        if (stale != Stale::RenamedOverInstalledBuild)
            return true;
        const CurrentDirectory inOther(other->path());
        return inOther.isValid() && runInstallation(other->path(), analyse(other->path()).files).succeeded();
    }

    // Puts the game folder where its path cannot be named and enters it there.
    bool arrive()
    {
        switch (stale) {
        case Stale::Latin1Name:
            return ::rename(QFile::encodeName(oldPath).constData(), latin1Name().constData()) == 0
                && ::chdir(latin1Name().constData()) == 0 && QDir::currentPath() == otherPath();
        case Stale::BeyondPathMax: {
            if (::chdir(QFile::encodeName(parent.path()).constData()) != 0)
                return false;
            const QByteArray step = QFile::encodeName(nestName());
            for (int length = parent.path().size(); length <= PATH_MAX; length += step.size() + 1) {
                if (::mkdir(step.constData(), 0755) != 0 || ::chdir(step.constData()) != 0)
                    return false;
            }
            return ::rename(QFile::encodeName(oldPath).constData(), "Duskmire") == 0 && ::chdir("Duskmire") == 0
                && QDir::currentPath().isEmpty();
        }
        default:
            return QDir::currentPath() == oldPath;
        }
    }

    const Stale stale;
    QTemporaryDir parent;
    const QString oldPath;
    GameFixture game;
    std::unique_ptr<DemoGameFolder> other;
    const bool rootBackupBefore;
    bool moved = false;
    bool valid = false;
};

// One run of a worker made (as the window makes it) before its folder moves:
// before start() when atPause is 0, otherwise during that pause.
struct MovedRun
{
    QStringList lines;
    int finished = 0;
    bool failed = false;
    bool moved = false;
    QStringList elsewhereAfterMove;
};

template<typename Worker>
MovedRun runMovedAt(Worker &worker, StaleGame &game, int atPause)
{
    MovedRun run;
    const auto move = [&] {
        run.moved = game.moveAway();
        run.elsewhereAfterMove = game.elsewhere();
    };
    WorkerRecorder recorder(worker);
    if (atPause == 0)
        move();
    else
        recorder.onPause = [&](int pause) {
            if (pause == atPause)
                move();
        };
    worker.start();
    run.lines = describe(recorder.lines);
    run.finished = recorder.finishedCount;
    run.failed = recorder.anyError();
    return run;
}

MovedRun runMovedAt(Road road, StaleGame &game, int atPause)
{
    const QString folder = QDir::currentPath();
    if (road == Road::Installation) {
        InstallerProcess worker(folder, { { 0, 0 }, { 0, 0 } });
        return runMovedAt(worker, game, atPause);
    }
    PatchedProcess worker(folder);
    return runMovedAt(worker, game, atPause);
}

const char *nameOf(Stale stale)
{
    switch (stale) {
    case Stale::RenamedNothingLeft: return "renamed, nothing left";
    case Stale::RenamedOverOtherBuild: return "renamed, other build at old path";
    case Stale::RenamedOverInstalledBuild: return "renamed, installed other build at old path";
    case Stale::Latin1Name: return "Latin-1 byte in name";
    case Stale::BeyondPathMax: return "beyond PATH_MAX";
    }
    return "";
}

const QVector<Stale> allStales { Stale::RenamedNothingLeft, Stale::RenamedOverOtherBuild, Stale::RenamedOverInstalledBuild,
                                 Stale::Latin1Name, Stale::BeyondPathMax };
const QVector<Stale> renames { Stale::RenamedNothingLeft, Stale::RenamedOverOtherBuild, Stale::RenamedOverInstalledBuild };

} // namespace

Q_DECLARE_METATYPE(Stale)
Q_DECLARE_METATYPE(Road)

class OneFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void analysisLooksOnlyInTheWorkingDirectory_data();
    void analysisLooksOnlyInTheWorkingDirectory();
    void runStopsBeforeAnythingChanges_data();
    void runStopsBeforeAnythingChanges();
    void installationMovedDuringPause_data();
    void installationMovedDuringPause();
    void removalMovedDuringPause_data();
    void removalMovedDuringPause();
};

void OneFolderTest::analysisLooksOnlyInTheWorkingDirectory_data()
{
    QTest::addColumn<Stale>("stale");
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("textHere");
    QTest::addColumn<int>("gameExist");
    QTest::addColumn<int>("supportGame");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("indexSignals");
    // The path still reaches the folder: the build is read as always.
    QTest::newRow("not moved") << Stale::RenamedNothingLeft << false << true << 1
                               << supportStatus(AllUnpatched, ExeSupported) << int(AllUnpatched) << 1;
    for (Stale stale : allStales)
        QTest::addRow("%s", nameOf(stale)) << stale << true << true << 1 << supportStatus(SupportUnreadable, 0)
                                           << int(CheckUnreadable) << 0;
    // The files counted are the working directory's, not those the path leads to.
    for (Stale stale : { Stale::RenamedOverOtherBuild, Stale::Latin1Name, Stale::BeyondPathMax })
        QTest::addRow("%s, text missing here", nameOf(stale)) << stale << true << false << 0
                                                              << supportStatus(SupportSkipped, 0) << int(CheckSkipped) << 0;
}

void OneFolderTest::analysisLooksOnlyInTheWorkingDirectory()
{
    QFETCH(Stale, stale);
    QFETCH(bool, move);
    QFETCH(bool, textHere);
    StaleGame game(stale, false);
    QVERIFY(game.isValid());
    const QString folder = QDir::currentPath();
    if (move)
        QVERIFY(game.moveAway());
    if (!textHere)
        QVERIFY(QFile::remove(GamePath::native(gameFiles[1].path)));

    const Verdict verdict = analyse(folder);
    QTEST(verdict.exists, "gameExist");
    QTEST(verdict.support, "supportGame");
    QTEST(verdict.operation, "operation");
    QTEST(verdict.indexSignals, "indexSignals");
}

void OneFolderTest::runStopsBeforeAnythingChanges_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<Stale>("stale");
    QTest::addColumn<QString>("line");
    for (Stale stale : allStales) {
        QTest::addRow("installation, %s", nameOf(stale)) << Road::Installation << stale << folderFailure();
        QTest::addRow("removal, %s", nameOf(stale)) << Road::Removal << stale << cannotOpenBackup(1);
    }
}

void OneFolderTest::runStopsBeforeAnythingChanges()
{
    QFETCH(Road, road);
    QFETCH(Stale, stale);
    QFETCH(QString, line);
    StaleGame game(stale, road == Road::Removal);
    QVERIFY(game.isValid());
    const QStringList here = contentOf(game.here());

    const MovedRun run = runMovedAt(road, game, 0);
    QVERIFY(run.moved);
    QCOMPARE(run.lines, QStringList { line });
    QCOMPARE(run.finished, 1);
    QCOMPARE(contentOf(game.here()), here);
    QCOMPARE(game.elsewhere(), run.elsewhereAfterMove);
}

void OneFolderTest::installationMovedDuringPause_data()
{
    QTest::addColumn<int>("pause");
    QTest::addColumn<Stale>("stale");
    QTest::addColumn<QStringList>("lastLines");
    const QStringList afterFile1 {
        failure(QStringLiteral("پچ فایل 2 شکست خورد."), QStringLiteral("برنامه نمیتواند دسترسی های فایل رو تغییر بدهد.")),
        failure(QStringLiteral("نصب شکست خورد، همچنین ابزار در بازگردانی فایل های بازی شما به حالت اولیه شکست خورد."),
                QStringLiteral("احتمال خراب شدن فایل های بازی شما وجود داره، پیشنهاد میشه بازی را حذف و مجددا نصب کنید.")),
        failure(QStringLiteral("در ویرایش اجازه دسترسی فایل ها مشکلی پیش آمد.")),
    };
    const QStringList afterFile2 {
        failure(QStringLiteral("در نوشتن فایل جیسون اطلاعات مشکلی پیش اومد.")),
        failure(QStringLiteral("در ذخیره کانفیگ برنامه مشکلی پیش آمد.")),
    };
    for (Stale stale : renames) {
        QTest::addRow("after file 1, %s", nameOf(stale)) << 1 << stale << afterFile1;
        QTest::addRow("after file 2, %s", nameOf(stale)) << 2 << stale << afterFile2;
    }
}

void OneFolderTest::installationMovedDuringPause()
{
    QFETCH(int, pause);
    QFETCH(Stale, stale);
    QFETCH(QStringList, lastLines);
    StaleGame game(stale, false);
    QVERIFY(game.isValid());

    const MovedRun run = runMovedAt(Road::Installation, game, pause);
    QVERIFY(run.moved);
    QCOMPARE(run.finished, 1);
    QVERIFY2(run.lines.size() > lastLines.size(), qPrintable(run.lines.join(QLatin1Char('\n'))));
    QCOMPARE(QStringList(run.lines.mid(run.lines.size() - lastLines.size())), lastLines);

    // The moved folder keeps what was done before the move, and its backups.
    QCOMPARE(game.gameBytes(0), GameBinaries::replacementFont());
    if (pause == 1) {
        QCOMPARE(game.gameBytes(1), game.original(1));
    } else {
        QVERIFY(!game.gameBytes(1).isEmpty() && game.gameBytes(1) != game.original(1));
        QVERIFY(!QFileInfo::exists(BackupStore::informationPath(game.here())));
    }
    QVERIFY(backedUp(game.here(), 0, game.original(0)));
    QVERIFY(backedUp(game.here(), 1, game.original(1)));
    QCOMPARE(game.elsewhere(), run.elsewhereAfterMove);
}

void OneFolderTest::removalMovedDuringPause_data()
{
    QTest::addColumn<int>("pause");
    QTest::addColumn<Stale>("stale");
    for (Stale stale : renames) {
        QTest::addRow("after file 1, %s", nameOf(stale)) << 1 << stale;
        QTest::addRow("after file 2, %s", nameOf(stale)) << 2 << stale;
    }
}

void OneFolderTest::removalMovedDuringPause()
{
    QFETCH(int, pause);
    QFETCH(Stale, stale);
    StaleGame game(stale, true);
    QVERIFY(game.isValid());
    const QByteArray patchedText = game.gameBytes(1);

    const MovedRun run = runMovedAt(Road::Removal, game, pause);
    QVERIFY(run.moved);
    QCOMPARE(run.finished, 1);
    QCOMPARE(game.gameBytes(0), game.original(0));
    if (pause == 1) {
        QVERIFY(!run.lines.isEmpty());
        QCOMPARE(run.lines.last(), cannotOpenBackup(2));
        QCOMPARE(game.gameBytes(1), patchedText);
        QCOMPARE(backupContent(BackupStore::folderPath(game.here())), installedBackup());
        QVERIFY(backedUp(game.here(), 0, game.original(0)));
        QVERIFY(backedUp(game.here(), 1, game.original(1)));
    } else {
        QVERIFY2(!run.failed, qPrintable(run.lines.join(QLatin1Char('\n'))));
        QCOMPARE(game.gameBytes(1), game.original(1));
    }
    // A backup folder at the old path is another game's, whatever its name.
    QCOMPARE(game.elsewhere(), run.elsewhereAfterMove);
}

QTEST_GUILESS_MAIN(OneFolderTest)
#include "tst_onefolder.moc"
