#include "analysis.h"
#include "analysistypes.h"
#include "backupstore.h"
#include "currentdirectory.h"
#include "expectedlines.h"
#include "filebytes.h"
#include "gameconstants.h"
#include "gamefixture.h"
#include "gamepath.h"
#include "mounts.h"
#include "unprivileged.h"
#include "workerrun.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace {

using Indexes = QVector<QPair<qint8, int>>;

// The argument that makes this program run one installation and print its lines.
const char *const installCommand = "--install-and-tell";
constexpr uid_t nobody = unprivilegedUser;

const QString folderMade = QStringLiteral("پوشه بکاپ با موفقیت ساخته شد.");
const QString staleFolderStays = QStringLiteral("بنظر پوشه بکاپ از قبل وجود داشته است، برنامه در پاک کردن آن شکست خورد، چک کنید که پوشه در جایی باز نباشد، و برنامه هم دسترسی کامل به آن داشته باشد.");
const QString backupFailed = QStringLiteral("در پشتیبانی گرفتن از فایل ها مشکلی پیش آمد.");

QString restored(int number)
{
    return success(QStringLiteral("فایل بکاپ با %1 با موفقیت بازگردانی شد.").arg(number));
}

QString cannotOpenBackup(int number)
{
    return failure(QStringLiteral("برنامه در بازکردن فایل پشتیبان %1 با مشکل مواجه شد.").arg(number));
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

bool isFifo(const QString &path)
{
    struct stat info {};
    return ::lstat(nativePath(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Puts a FIFO where the file was. Nothing in the test may read it: it would block.
bool replaceByFifo(const QString &path)
{
    QFile::remove(path);
    return ::mkfifo(nativePath(path).constData(), 0644) == 0;
}

// A writer that comes and goes: a reader blocked in open() goes on and then
// reads the end of the file. O_RDWR never blocks on a FIFO.
void releaseReaders(const QStringList &fifos)
{
    for (const QString &path : fifos) {
        if (!isFifo(path))
            continue;
        const int fd = ::open(nativePath(path).constData(), O_RDWR | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
}

// Runs work in a thread of its own and tells whether it ended within the
// wait. One that did not is let through every FIFO it blocks on until it ends,
// so that its results can still be shown, and a run never hangs.
bool endsWithoutWaiting(const std::function<void()> &work, const QStringList &fifos)
{
    using namespace std::chrono;
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    std::thread thread([&] {
        work();
        done.set_value();
    });
    const bool inTime = ended.wait_for(seconds(10)) == std::future_status::ready;
    for (int round = 0; !inTime && ended.wait_for(milliseconds(100)) != std::future_status::ready; ++round) {
        if (round == 600) {
            qCritical("still blocked after releasing its FIFOs for a minute");
            std::abort();
        }
        releaseReaders(fifos);
    }
    thread.join();
    return inTime;
}

QString waitedThenTold(const WorkerRun &run)
{
    return QStringLiteral("waited on a FIFO; then told: ") + run.lines.join(QStringLiteral(" / "));
}

QString describeIndexes(const Indexes &files)
{
    QStringList parts;
    for (const auto &file : files)
        parts << QStringLiteral("(%1,%2)").arg(file.first).arg(file.second);
    return parts.join(QLatin1Char(','));
}

// Every entry below folder, by relative path, with its own mode (a link's
// not followed) and the digest of a file's bytes.
QStringList modesAndBytes(const QString &folder)
{
    QStringList entries;
    const QDir root(folder);
    for (const QFileInfo &info : entriesBelow(folder)) {
        struct stat status {};
        ::lstat(nativePath(info.filePath()).constData(), &status);
        const QByteArray digest = S_ISREG(status.st_mode)
            ? QCryptographicHash::hash(readBytes(info.filePath()), QCryptographicHash::Md5).toHex()
            : QByteArray();
        entries << QStringLiteral("%1 %2 %3")
                       .arg(root.relativeFilePath(info.filePath()))
                       .arg(status.st_mode, 0, 8)
                       .arg(QString::fromLatin1(digest));
    }
    entries.sort();
    return entries;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(nativePath(path).constData(), mode) == 0;
}

// Every file below folder read-only, every folder below it read-only and searchable.
bool makeReadOnly(const QString &folder)
{
    bool all = true;
    for (const QFileInfo &info : entriesBelow(folder))
        all = setMode(info.filePath(), info.isDir() ? 0555 : 0444) && all;
    return all;
}

// Owned by nobody, so that a child run as nobody could change its mode.
bool handToNobody(const QString &folder)
{
    bool all = true;
    for (const QFileInfo &info : entriesBelow(folder))
        all = ::lchown(nativePath(info.filePath()).constData(), nobody, nobody) == 0 && all;
    return all;
}

// The child's side: one installation in folder, its lines on standard output.
int installAndTell(const QString &folder)
{
    const CurrentDirectory current(folder);
    if (!current.isValid())
        return 2;
    for (const QString &line : runInstallation(QDir::currentPath()).lines)
        std::printf("%s\n", line.toUtf8().constData());
    return 0;
}

// Runs the installation in a child as nobody, for whom a read-only mode counts
// as it does for a player; root may write anything. The program is copied
// where nobody can run it, wherever the build lies. Its lines, or an error.
QStringList installAsNobody(const QString &folder, QString &error)
{
    QTemporaryDir bin;
    const QString program = bin.filePath(QStringLiteral("installer-child"));
    if (!bin.isValid() || !setMode(bin.path(), 0755) || !QFile::copy(QCoreApplication::applicationFilePath(), program)) {
        error = QStringLiteral("cannot copy the program for the child");
        return {};
    }
    const UnprivilegedRun child = runUnprivileged(program, { QString::fromLatin1(installCommand), folder },
                                                  QProcess::ForwardedErrorChannel);
    if (child.exitCode != 0) {
        error = QStringLiteral("the child failed with %1: %2").arg(child.exitCode).arg(child.output);
        return {};
    }
    return child.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class FifosAndLinksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void analysisDoesNotWaitOnAFifo_data();
    void analysisDoesNotWaitOnAFifo();
    void removalDoesNotWaitOnAFifoBackup_data();
    void removalDoesNotWaitOnAFifoBackup();
    void installationDoesNotWaitOnAFifoGameFile_data();
    void installationDoesNotWaitOnAFifoGameFile();
    void removalKeepsLinkedBackupsAsTheyAre_data();
    void removalKeepsLinkedBackupsAsTheyAre();
    void staleFolderThatStaysKeepsItsLinksTargets_data();
    void staleFolderThatStaysKeepsItsLinksTargets();
};

void FifosAndLinksTest::initTestCase()
{
    // A write into a FIFO whose reader is gone must fail, not end the test run.
    ::signal(SIGPIPE, SIG_IGN);
}

void FifosAndLinksTest::analysisDoesNotWaitOnAFifo_data()
{
    QTest::addColumn<QString>("fifo");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("support");
    QTest::addColumn<int>("operation");
    QTest::addColumn<Indexes>("files");

    const int unreadable = supportStatus(SupportUnreadable, 0);
    QTest::newRow("font") << gameFiles[0].path << false << unreadable << int(CheckUnreadable) << Indexes();
    QTest::newRow("text") << gameFiles[1].path << false << unreadable << int(CheckUnreadable) << Indexes();
    QTest::newRow("executable") << gameExeName << false << supportStatus(AllUnpatched, ExeUnknown) << int(AllUnpatched)
                                << Indexes { { FileUnpatched, 0 }, { FileUnpatched, 0 } };
    // Without the record the merged text is not recognised.
    QTest::newRow("recordOfAnInstalledGame")
        << QStringLiteral("Velmor_Backup\\Velmor-Information.json") << true
        << supportStatus(PartlyPatched, ExeSupported) << int(PartlyPatched)
        << Indexes { { FilePatched, 0 }, { FileUnpatched, 0 } };
}

void FifosAndLinksTest::analysisDoesNotWaitOnAFifo()
{
    QFETCH(QString, fifo);
    QFETCH(bool, installed);
    QFETCH(int, support);
    QFETCH(int, operation);
    QFETCH(Indexes, files);

    GameFixture game;
    QVERIFY(game.isValid());
    if (installed)
        QVERIFY(runInstallation(game.folder()).succeeded());
    const QString path = GamePath::join(game.folder(), fifo);
    QVERIFY(replaceByFifo(path));

    Verdict verdict {};
    const bool inTime = endsWithoutWaiting([&] { verdict = analyse(game.folder()); }, { path });
    QVERIFY2(inTime, qPrintable(QStringLiteral("waited on a FIFO; then found support %1, operation %2, indexes [%3]")
                                    .arg(verdict.support).arg(verdict.operation).arg(describeIndexes(verdict.files))));
    QCOMPARE(verdict.exists, 1);
    QCOMPARE(verdict.support, support);
    QCOMPARE(verdict.operation, operation);
    QCOMPARE(verdict.files, files);
    QVERIFY(isFifo(path));
}

void FifosAndLinksTest::removalDoesNotWaitOnAFifoBackup_data()
{
    QTest::addColumn<int>("fifo");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("firstBackup") << 0 << QStringList { cannotOpenBackup(1) };
    QTest::newRow("secondBackup") << 1 << QStringList { restored(1), cannotOpenBackup(2) };
}

// Every file before the FIFO's is put back; its own stays patched, and the
// backup folder stays for another try.
void FifosAndLinksTest::removalDoesNotWaitOnAFifoBackup()
{
    QFETCH(int, fifo);
    QFETCH(QStringList, lines);

    GameFixture game;
    QVERIFY(game.isValid());
    QVERIFY(runInstallation(game.folder()).succeeded());
    const QByteArray patched[2] = { readBytes(game.gamePath(0)), readBytes(game.gamePath(1)) };
    const QString path = game.backupPath(fifo);
    QVERIFY(replaceByFifo(path));

    WorkerRun run {};
    const bool inTime = endsWithoutWaiting([&] { run = runRemoval(game.folder()); }, { path });
    QVERIFY2(inTime, qPrintable(waitedThenTold(run)));
    QCOMPARE(run.lines, lines);
    QCOMPARE(run.finished, 1);
    for (int i = 0; i < 2; ++i) {
        if (i < fifo)
            QVERIFY(game.inPlace(i));
        else
            QCOMPARE(readBytes(game.gamePath(i)), patched[i]);
    }
    QCOMPARE(backupContent(game.backupFolder()), installedBackup());
    QVERIFY(isFifo(path));
}

void FifosAndLinksTest::installationDoesNotWaitOnAFifoGameFile_data()
{
    QTest::addColumn<int>("fifo");

    QTest::newRow("font") << 0;
    QTest::newRow("text") << 1;
}

// No analysis ran first: the installation itself finds that it cannot back the file up.
void FifosAndLinksTest::installationDoesNotWaitOnAFifoGameFile()
{
    QFETCH(int, fifo);

    GameFixture game;
    QVERIFY(game.isValid());
    const QString path = game.gamePath(fifo);
    QVERIFY(replaceByFifo(path));

    WorkerRun run {};
    const bool inTime = endsWithoutWaiting([&] { run = runInstallation(game.folder()); }, { path });
    QVERIFY2(inTime, qPrintable(waitedThenTold(run)));
    QCOMPARE(run.lines, QStringList({ success(folderMade), failure(backupFailed) }));
    QCOMPARE(run.finished, 1);
    QVERIFY(game.inPlace(1 - fifo));
    QVERIFY(isFifo(path));
}

void FifosAndLinksTest::removalKeepsLinkedBackupsAsTheyAre_data()
{
    QTest::addColumn<bool>("linkedFolder");

    // Velmor_Backup itself leads to a folder outside.
    QTest::newRow("backupFolderIsALink") << true;
    // Velmor_Backup is the game's own; each backup file in it leads outside.
    QTest::newRow("backupFilesAreLinks") << false;
}

// Read-only backups kept outside the game folder, reached through links,
// keep their modes and bytes; the game files come back and the links go.
void FifosAndLinksTest::removalKeepsLinkedBackupsAsTheyAre()
{
    QFETCH(bool, linkedFolder);

    GameFixture game;
    QVERIFY(game.isValid());
    QVERIFY(runInstallation(game.folder()).succeeded());
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString kept = outside.filePath(QStringLiteral("backups"));
    QVERIFY(QDir().rename(game.backupFolder(), kept));
    if (linkedFolder) {
        QVERIFY(QFile::link(kept, game.backupFolder()));
    } else {
        QVERIFY(QDir().mkpath(game.backupFolder()));
        for (const QString &name : QDir(kept).entryList(QDir::Files)) {
            const QString inside = game.backupFolder() + QLatin1Char('/') + name;
            if (name.startsWith(QLatin1String("BACKUP-")))
                QVERIFY(QFile::link(kept + QLatin1Char('/') + name, inside));
            else
                QVERIFY(QFile::copy(kept + QLatin1Char('/') + name, inside));
        }
    }
    QVERIFY(makeReadOnly(outside.path()));
    const QStringList before = modesAndBytes(outside.path());

    const WorkerRun run = runRemoval(game.folder());
    QCOMPARE(modesAndBytes(outside.path()), before);
    QCOMPARE(run.lines, QStringList({ restored(1), restored(2) }));
    QCOMPARE(run.finished, 1);
    QVERIFY(game.inPlace(0));
    QVERIFY(game.inPlace(1));
    QVERIFY(!QFileInfo(game.backupFolder()).isSymLink());
    QCOMPARE(backupContent(game.backupFolder()), QStringLiteral("none"));
}

void FifosAndLinksTest::staleFolderThatStaysKeepsItsLinksTargets_data()
{
    QTest::addColumn<QString>("target");

    QTest::newRow("linkToAFile") << QStringLiteral("kept.dat");
    QTest::newRow("linkToAFolder") << QStringLiteral("keptFolder");
}

// A stale backup folder that cannot be written holds a link to something
// outside that the player owns: deleting the folder fails, and the link's
// target stays as it was.
void FifosAndLinksTest::staleFolderThatStaysKeepsItsLinksTargets()
{
    QFETCH(QString, target);
    if (!Mounts::available())
        QSKIP("needs root and mount for a read-only bind mount");

    GameFixture game;
    QVERIFY(game.isValid());
    QVERIFY(setMode(game.folder(), 0755));
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    QVERIFY(setMode(outside.path(), 0755));
    QVERIFY(writeBytes(outside.filePath(QStringLiteral("kept.dat")), "the player's own file"));
    QVERIFY(writeBytes(outside.filePath(QStringLiteral("keptFolder/inside.dat")), "kept too"));
    QVERIFY(makeReadOnly(outside.path()));
    QVERIFY(handToNobody(outside.path()));
    const QStringList before = modesAndBytes(outside.path());
    QVERIFY(writeBytes(game.backupPath(0), "stale backup"));
    QVERIFY(QFile::link(outside.filePath(target), game.backupFolder() + QStringLiteral("/elsewhere")));

    QString error;
    QStringList lines;
    {
        Mounts mounts;
        QVERIFY(mounts.bindReadOnly(game.backupFolder(), game.backupFolder()));
        lines = installAsNobody(game.folder(), error);
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(modesAndBytes(outside.path()), before);
    QCOMPARE(lines, QStringList({ failure(staleFolderStays) }));
    QVERIFY(game.inPlace(0));
    QVERIFY(game.inPlace(1));
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], installCommand) == 0)
        return installAndTell(QString::fromLocal8Bit(argv[2]));
    FifosAndLinksTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fifosandlinks.moc"
