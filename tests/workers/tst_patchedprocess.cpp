#include "analysis.h"
#include "analysistypes.h"
#include "backupstore.h"
#include "expectedlines.h"
#include "filebytes.h"
#include "gamefixture.h"
#include "installerprocess.h"
#include "mounts.h"
#include "patchedprocess.h"
#include "workerrecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <array>
#include <functional>

namespace {

const QString permissionFailure = QStringLiteral("بنظر برنامه دسترسی کامل برای تغییر دسترسی های فایل را ندارد.");
const QString unusableBackup = QStringLiteral("در بارگذاری فایل بکاپ مشکلی پیش اومد، مجدد امتحان کنید.");

QString restored(int number)
{
    return success(QStringLiteral("فایل بکاپ با %1 با موفقیت بازگردانی شد.").arg(number));
}

QString tempPath(const QString &path)
{
    return path + QStringLiteral(".temp");
}

bool install(const GameFixture &game)
{
    InstallerProcess worker(game.folder(), { { 0, 0 }, { 0, 0 } });
    WorkerRecorder recorder(worker);
    worker.start();
    return !recorder.anyError() && recorder.finishedCount == 1;
}

} // namespace

class PatchedProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void completeRemoval();
    void staleTempFileIsRemovedFirst();
    void backupFolderThatStaysIsNotReported();
    void faultStopsAtTheFailingFile_data();
    void faultStopsAtTheFailingFile();
    void emptyGameFileIsPutBack_data();
    void emptyGameFileIsPutBack();
    void markedTextComesBackWithItsMark_data();
    void markedTextComesBackWithItsMark();

private:
    struct Run
    {
        QStringList lines;
        QVector<int> progress;
        int finished;
        int late;   // signals after finished()
    };
    Run remove(const GameFixture &game, std::function<void(int)> onPause = {});
};

PatchedProcessTest::Run PatchedProcessTest::remove(const GameFixture &game, std::function<void(int)> onPause)
{
    PatchedProcess worker(game.folder());
    WorkerRecorder recorder(worker);
    recorder.onPause = std::move(onPause);
    worker.start();
    return { describe(recorder.lines), recorder.progress, recorder.finishedCount, recorder.signalsAfterFinished };
}

void PatchedProcessTest::completeRemoval()
{
    GameFixture game;
    QVERIFY(game.isValid());
    QVERIFY(install(game));
    PatchedProcess worker(game.folder());
    WorkerRecorder recorder(worker);
    worker.start();

    QCOMPARE(recorder.progress, QVector<int>({ 10, 45, 80, 100 }));
    QCOMPARE(describe(recorder.lines), QStringList({ restored(1), restored(2) }));
    QCOMPARE(recorder.finishedCount, 1);
    QCOMPARE(recorder.signalsAfterFinished, 0);
    QCOMPARE(recorder.pauses, QVector<int>({ 1000, 1000 }));
    QVERIFY(game.inPlace(0));
    QVERIFY(game.inPlace(1));
    const Verdict verdict = analyse(game.folder());
    QCOMPARE(verdict.operation, int(AllUnpatched));
    QCOMPARE(verdict.files, (QVector<QPair<qint8, int>> { { FileUnpatched, 0 }, { FileUnpatched, 0 } }));
    QCOMPARE(backupContent(game.backupFolder()), QStringLiteral("none"));
    for (int i = 0; i < 2; ++i)
        QVERIFY(!QFileInfo::exists(tempPath(game.gamePath(i))));
}

void PatchedProcessTest::staleTempFileIsRemovedFirst()
{
    GameFixture game;
    QVERIFY(game.isValid());
    QVERIFY(install(game));
    QVERIFY(writeBytes(tempPath(game.gamePath(0)), "left by an interrupted run"));
    QVERIFY(writeBytes(tempPath(game.gamePath(1)), "left by an interrupted run"));

    const Run run = remove(game);
    QCOMPARE(run.lines, QStringList({ restored(1), restored(2) }));
    for (int i = 0; i < 2; ++i) {
        QVERIFY(game.inPlace(i));
        QVERIFY(!QFileInfo::exists(tempPath(game.gamePath(i))));
    }
}

void PatchedProcessTest::backupFolderThatStaysIsNotReported()
{
    if (!Mounts::available())
        QSKIP("needs root and mount for a busy mount point in the backup folder");
    GameFixture game;
    QVERIFY(game.isValid());
    QVERIFY(install(game));
    Mounts mounts;
    const QString busy = game.backupFolder() + QStringLiteral("/busy");
    const Run run = remove(game, [&](int pause) {
        if (pause == 2)
            QDir().mkpath(busy) && mounts.tmpfs(busy, 65536);
    });
    QCOMPARE(run.lines, QStringList({ restored(1), restored(2) }));
    QCOMPARE(run.progress, QVector<int>({ 10, 45, 80, 100 }));
    QCOMPARE(backupContent(game.backupFolder()), QStringLiteral("busy"));
    QVERIFY(game.inPlace(0));
    QVERIFY(game.inPlace(1));
}

void PatchedProcessTest::faultStopsAtTheFailingFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("failing");
    QTest::addColumn<bool>("needsMounts");
    QTest::addColumn<QString>("error");

    QTest::newRow("replacedFileMissing") << "gameFileMissing" << 0 << false << permissionFailure;
    QTest::newRow("mergedFileMissing") << "gameFileMissing" << 1 << false << permissionFailure;
    QTest::newRow("firstBackupMissing") << "backupMissing" << 0 << false << permissionFailure;
    QTest::newRow("firstBackupIsADirectory") << "backupIsADirectory" << 0 << false << QStringLiteral("برنامه در بازکردن فایل پشتیبان %1 با مشکل مواجه شد.").arg(1);
    QTest::newRow("secondBackupIsADirectory") << "backupIsADirectory" << 1 << false << QStringLiteral("برنامه در بازکردن فایل پشتیبان %1 با مشکل مواجه شد.").arg(2);
    QTest::newRow("sizeHeaderAllOnes") << "backupHeaderAllOnes" << 0 << false << unusableBackup;
    QTest::newRow("streamEndsEarly") << "backupTruncated" << 1 << false << unusableBackup;
    QTest::newRow("emptyBackup") << "backupEmpty" << 0 << false << unusableBackup;
    QTest::newRow("streamHoldsHalfTheFile") << "backupCutShort" << 0 << false << unusableBackup;
    // The restored copy is made under ".temp" before it takes the game file's name.
    QTest::newRow("firstTempIsAFolder") << "tempIsAFolder" << 0 << false << QStringLiteral("برنامه در بازگردانی فایل پشتیبان %1 با مشکل مواجه شد.").arg(1);
    QTest::newRow("secondTempIsAFolder") << "tempIsAFolder" << 1 << false << QStringLiteral("برنامه در بازگردانی فایل پشتیبان %1 با مشکل مواجه شد.").arg(2);
    QTest::newRow("firstFileIsAMountPoint") << "gameFileMounted" << 0 << true << QStringLiteral("بنظر برنامه دسترسی کامل برای تغییرنام فایل هارا ندارد.");
    QTest::newRow("secondFileIsAMountPoint") << "gameFileMounted" << 1 << true << QStringLiteral("بنظر برنامه دسترسی کامل برای تغییرنام فایل هارا ندارد.");

    QTest::newRow("gameFolderReadOnly") << "gameFolderReadOnly" << 0 << true << permissionFailure;
    QTest::newRow("noInodeForTheFirstFile") << "noInode" << 0 << true << QStringLiteral("برنامه در بازگردانی فایل پشتیبان %1 با مشکل مواجه شد.").arg(1);
    QTest::newRow("noInodeForTheSecondFile") << "noInode" << 1 << true << QStringLiteral("برنامه در بازگردانی فایل پشتیبان %1 با مشکل مواجه شد.").arg(2);
    QTest::newRow("diskFullForTheFirstFile") << "diskFull" << 0 << true << QStringLiteral("در بارگذاری فایل بکاپ برخی مشکلات پیش اومد.");
    QTest::newRow("diskFullForTheSecondFile") << "diskFull" << 1 << true << QStringLiteral("در بارگذاری فایل بکاپ برخی مشکلات پیش اومد.");
}

// The file being put back is left as it was (under its own name), every file
// before it is restored, and the backup folder stays for another try.
void PatchedProcessTest::faultStopsAtTheFailingFile()
{
    QFETCH(QString, fault);
    QFETCH(int, failing);
    QFETCH(bool, needsMounts);
    QFETCH(QString, error);
    if (needsMounts && !Mounts::available())
        QSKIP("needs root and mount for a tmpfs that fills up or a read-only bind mount");

    QTemporaryDir root;
    Mounts mounts;
    if (fault == QLatin1String("noInode") || fault == QLatin1String("diskFull"))
        QVERIFY(mounts.tmpfs(root.path(), 48 << 20, 4096));
    GameFixture game(root.path());
    QVERIFY(game.isValid());
    QVERIFY(install(game));
    const std::array<QByteArray, 2> patchedBytes { readBytes(game.gamePath(0)), readBytes(game.gamePath(1)) };
    const QString gamePath = game.gamePath(failing);
    const QString backupPath = game.backupPath(failing);
    bool backupIntact = true;
    std::function<void(int)> onPause;
    const auto fill = [&] {
        if (fault == QLatin1String("noInode"))
            QVERIFY(leaveFreeInodes(root.path(), 0));
        else
            QVERIFY(leaveFreeBytes(root.path(), 0));
    };

    if (fault == QLatin1String("gameFileMissing")) {
        QVERIFY(QFile::remove(gamePath));
    } else if (fault == QLatin1String("backupMissing")) {
        QVERIFY(QFile::remove(backupPath));
        backupIntact = false;
    } else if (fault == QLatin1String("backupIsADirectory")) {
        QVERIFY(QFile::remove(backupPath) && QDir().mkpath(backupPath));
        backupIntact = false;
    } else if (fault == QLatin1String("backupHeaderAllOnes")) {
        QVERIFY(writeBytes(backupPath, QByteArray::fromHex("ffffffff") + readBytes(backupPath).mid(4)));
        backupIntact = false;
    } else if (fault == QLatin1String("backupTruncated")) {
        const QByteArray image = readBytes(backupPath);
        QVERIFY(writeBytes(backupPath, image.left(image.size() - 100)));
        backupIntact = false;
    } else if (fault == QLatin1String("backupCutShort")) {
        // The header still claims the whole file: qUncompress alone would hand back its first half.
        const QByteArray original = game.original(failing);
        QVERIFY(writeBytes(backupPath, BackupStore::pack(original, 9).left(4)
                                           + BackupStore::pack(original.left(original.size() / 2), 9).mid(4)));
        backupIntact = false;
    } else if (fault == QLatin1String("backupEmpty")) {
        QVERIFY(writeBytes(backupPath, QByteArray()));
        backupIntact = false;
    } else if (fault == QLatin1String("tempIsAFolder")) {
        QVERIFY(QDir().mkpath(tempPath(gamePath)));
        QVERIFY(writeBytes(tempPath(gamePath) + QStringLiteral("/inside"), "x"));
    } else if (fault == QLatin1String("gameFileMounted")) {
        // Nothing can be moved over a mount point.
        QVERIFY(mounts.bind(gamePath, gamePath));
    } else if (fault == QLatin1String("gameFolderReadOnly")) {
        QVERIFY(mounts.bindReadOnly(root.path(), root.path()));
    } else if (failing == 0) {
        fill();
    } else {
        onPause = [&](int pause) {
            if (pause == 1)
                fill();
        };
    }

    const Run run = remove(game, onPause);
    QStringList lines;
    for (int i = 0; i < failing; ++i)
        lines << restored(i + 1);
    lines << failure(error);
    QCOMPARE(run.lines.join(QLatin1Char('\n')), lines.join(QLatin1Char('\n')));
    QCOMPARE(run.progress, QVector<int>({ 10, 45 }).mid(0, failing + 1));
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.late, 0);

    for (int i = 0; i < failing; ++i)
        QVERIFY(game.inPlace(i));
    if (fault != QLatin1String("gameFileMissing"))
        QVERIFY2(readBytes(gamePath) == patchedBytes[failing], "the file being put back changed");
    if (fault != QLatin1String("tempIsAFolder"))
        QVERIFY(!QFileInfo::exists(tempPath(gamePath)));
    QVERIFY(QFileInfo(game.backupFolder()).isDir());
    if (backupIntact)
        QVERIFY(game.inBackup(failing));
}

// An empty game file is backed up as a size header alone; the removal, and
// the repair after a removal cut short at the second file, put it back empty.
void PatchedProcessTest::emptyGameFileIsPutBack_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<bool>("repair");

    QTest::newRow("textRemoved") << 1 << false;
    QTest::newRow("textRepaired") << 1 << true;
    QTest::newRow("fontRemoved") << 0 << false;
}

void PatchedProcessTest::emptyGameFileIsPutBack()
{
    QFETCH(int, file);
    QFETCH(bool, repair);
    GameFixture game;
    QVERIFY(game.isValid());
    if (file == 0)
        QVERIFY(game.resizeOriginal(file, 0));
    const Verdict before = analyse(game.folder());
    QVERIFY(install(game));
    if (file == 1) {
        // An empty text translates nothing and is not installed over; its
        // backup, as an earlier installation may have left it, is made here.
        const QByteArray merged = readBytes(game.gamePath(1));
        QVERIFY(writeBytes(game.backupPath(1), BackupStore::pack(QByteArray(), 9)));
        QVERIFY(game.resizeOriginal(1, 0));
        QVERIFY(writeBytes(game.gamePath(1), merged));
    }
    QCOMPARE(readBytes(game.backupPath(file)), QByteArray(4, '\0'));
    if (repair) {
        const QString inTheWay = tempPath(game.gamePath(1)) + QStringLiteral("/inside");
        QVERIFY(writeBytes(inTheWay, "x"));
        QCOMPARE(remove(game).lines, QStringList({ restored(1), failure(QStringLiteral("برنامه در بازگردانی فایل پشتیبان 2 با مشکل مواجه شد.")) }));
        QCOMPARE(analyse(game.folder()).operation, int(PartlyPatched));
        QVERIFY(QDir(tempPath(game.gamePath(1))).removeRecursively());
    }

    const Run run = remove(game);
    QCOMPARE(run.lines, QStringList({ restored(1), restored(2) }));
    QCOMPARE(run.progress, QVector<int>({ 10, 45, 80, 100 }));
    QVERIFY(game.inPlace(0));
    QVERIFY(game.inPlace(1));
    const Verdict after = analyse(game.folder());
    QCOMPARE(after.operation, before.operation);
    QCOMPARE(after.files, before.files);
    QCOMPARE(backupContent(game.backupFolder()), QStringLiteral("none"));
}

void PatchedProcessTest::markedTextComesBackWithItsMark_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QString>("codec");
    QTest::newRow("utf8") << QByteArray("\xEF\xBB\xBF") << QStringLiteral("UTF-8");
    QTest::newRow("utf16LittleEndian") << QByteArray("\xFF\xFE") << QStringLiteral("UTF-16LE");
}

// The installation merges the text as if it had no mark; the removal puts back
// the player's own bytes, mark and encoding included.
void PatchedProcessTest::markedTextComesBackWithItsMark()
{
    QFETCH(QByteArray, mark);
    QFETCH(QString, codec);
    GameFixture plain;
    QVERIFY(plain.isValid());
    QVERIFY(install(plain));
    const QByteArray merged = readBytes(plain.gamePath(1));

    GameFixture game;
    QVERIFY(game.isValid());
    const QString english = QString::fromUtf8(game.original(1));
    QTextCodec::ConverterState noMark(QTextCodec::IgnoreHeader);
    const QByteArray text = QTextCodec::codecForName(codec.toLatin1())->fromUnicode(english.constData(), english.size(), &noMark);
    QVERIFY(game.replaceOriginal(1, mark + text));
    QVERIFY(install(game));
    QCOMPARE(readBytes(game.gamePath(1)), merged);

    QCOMPARE(remove(game).lines, QStringList({ restored(1), restored(2) }));
    QVERIFY(game.inPlace(0));
    QVERIFY(game.inPlace(1));
}

QTEST_GUILESS_MAIN(PatchedProcessTest)
#include "tst_patchedprocess.moc"
