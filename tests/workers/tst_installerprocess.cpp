/*
 * Runs the installation worker on a fixture game folder and compares its report, its progress and
 * the files left on disk with exact expectations. Most tests break something first, such as a
 * path, a mount, the free space or a backup, then call install(), which records the worker's
 * signals and returns them as a Run. verifyRecoverable() then checks the rule shared by those
 * outcomes: the original bytes are in place or in a usable backup. Faults that file modes cannot
 * produce for root are made with mounts, and those rows are skipped where mounting is not
 * available. The order is fixed: build the fixture, inject the fault, run the worker, inspect the
 * folder.
 */
#include "analysis.h"
#include "analysistypes.h"
#include "backupstore.h"
#include "expectedlines.h"
#include "filebytes.h"
#include "gamebinaries.h"
#include "gameconstants.h"
#include "gamefixture.h"
#include "gametexts.h"
#include "installerprocess.h"
#include "linemerge.h"
#include "mounts.h"
#include "resourcetexts.h"
#include "workerrecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Indexes = QVector<QPair<qint8, int>>;
// The alias is needed here because the comma inside QPair<qint8, int> would split the macro's
// argument in two.
Q_DECLARE_METATYPE(Indexes)

namespace {

// The last value tells how far a run came: a failed first patch ends at 40, a failed second patch
// at 70, and 100 is reached only when the installation completes.
const QVector<int> completeProgress { 5, 10, 15, 28, 40, 70, 100 };
// What the backup folder lists once both backups are made but the information file is not. A
// complete installation is compared with installedBackup() instead.
const QString allBackups = QStringLiteral("BACKUP-0.kx,BACKUP-1.kx,dont_touch_anything.txt");
constexpr qint64 pageSize = 4096;

// These texts are compared whole with the worker's report, so any change of wording, spacing or
// punctuation in the worker has to be repeated here.
const QString folderMade = QStringLiteral("پوشه بکاپ با موفقیت ساخته شد.");
const QString backupsMade = QStringLiteral("فایل های بکاپ باموفقیت ساخته شدند.");
const QString allPatched = QStringLiteral("تمام فایل ها پچ شدند.");
const QString backupsFailed = QStringLiteral("در پشتیبانی گرفتن از فایل ها مشکلی پیش آمد.");
const QString rollbackDone = QStringLiteral("نصب شکست خورد، تمام فایل های بازی شما با موفقیت به حالت اول برگشتند.");
const QString rollbackFailed = QStringLiteral("نصب شکست خورد، همچنین ابزار در بازگردانی فایل های بازی شما به حالت اولیه شکست خورد.");
const QString mayBeDamaged = QStringLiteral("احتمال خراب شدن فایل های بازی شما وجود داره، پیشنهاد میشه بازی را حذف و مجددا نصب کنید.");
const QString noticeFailed = QStringLiteral("برنامه در نوشتن فایل جدید در پوشه بکاپ با مشکل مواجه شد.");
const QString informationFailed = QStringLiteral("در نوشتن فایل جیسون اطلاعات مشکلی پیش اومد.");
const QString mergeReason = QStringLiteral("برنامه در اعمال پچ سفارشی شکست خورد.");
const QString mergeFailed = QStringLiteral("عملیات پچ سفارشی شکست خورد.");

QString patched(int number)
{
    // Messages count from 1 while the fixture counts from 0: patched(1) speaks of game file 0, the
    // font, and patched(2) of game file 1, the text.
    return success(QStringLiteral("فایل %1 با موفقیت پچ شد.").arg(number));
}

QString patchFailed(int number, const QString &reason)
{
    return failure(QStringLiteral("پچ فایل %1 شکست خورد.").arg(number), reason);
}

QStringList completeLines()
{
    // The order is part of the expectation, since the lists are compared element by element. The
    // folder's success line comes before the one for the backups.
    return { success(folderMade), success(backupsMade), patched(1), patched(2), success(allPatched) };
}

qint64 pages(qint64 bytes)
{
    // Rounds up to whole pages, the unit in which tmpfs hands out space: 4096 bytes give 1, 4097
    // give 2 and 0 gives 0.
    return (bytes + pageSize - 1) / pageSize;
}

Indexes defaultIndexes()
{
    // One pair per game file: its state first, then the index of what to install for it. Tests
    // provoke a failure by changing the second number.
    return { { 0, 0 }, { 0, 0 } };
}

bool looksInstalled(const GameFixture &game)
{
    // Asks the analysis to judge the folder afresh, so the result rests on what is on disk and not
    // on what the worker reported.
    const Verdict verdict = analyse(game.folder());
    return verdict.operation == AllPatched && verdict.files == Indexes({ { FilePatched, 0 }, { FilePatched, 0 } });
}

} // namespace

class InstallerProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void completeInstallation();
    void oldBackupFolderIsReplaced();
    void linkedBackupFolderIsNotFollowed();
    void noticeIsUtf8WithMarkAndSixLines();
    void readOnlyGameFileIsPatched();
    void faultLeavesTheGameRecoverable_data();
    void faultLeavesTheGameRecoverable();
    void diskFullAtEachStep_data();
    void diskFullAtEachStep();
    void rollbackRefusesABackupCutShort();
    void mergeCutShortByAFullDiskIsRolledBack();
    void backupTakesWhatTheReaderTakes_data();
    void backupTakesWhatTheReaderTakes();
    void emptyGameFileIsRolledBack_data();
    void emptyGameFileIsRolledBack();
    void replacedFontIsWritableByItsOwner();

private:
    struct Run
    {
        QStringList lines;
        QVector<int> progress;
        int finished;
        int late;   // signals after finished()
    };
    // The hook lets a test change the folder in the middle of a run, at a moment when the worker
    // pauses.
    Run install(const GameFixture &game, const Indexes &indexes = defaultIndexes(),
                std::function<void(int)> onPause = {});
    void verifyRecoverable(const GameFixture &game, const Run &run);
};

InstallerProcessTest::Run InstallerProcessTest::install(const GameFixture &game, const Indexes &indexes,
                                                        std::function<void(int)> onPause)
{
    InstallerProcess worker(game.folder(), indexes);
    // The recorder must exist before start(), or the first signals would be lost. The results are
    // read as soon as start() returns, with no event loop or wait, so the helper relies on the
    // whole run taking place inside that call.
    WorkerRecorder recorder(worker);
    recorder.onPause = std::move(onPause);
    worker.start();
    return { describe(recorder.lines), recorder.progress, recorder.finishedCount, recorder.signalsAfterFinished };
}

// Whatever failed, the player's original bytes are in place or in a backup left
// for the removal, and the backup folder is in one of the states a run can end in.
void InstallerProcessTest::verifyRecoverable(const GameFixture &game, const Run &run)
{
    // A failing QCOMPARE or QVERIFY returns from this helper only, not from the test that called
    // it. Callers therefore use it as their last statement.
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.late, 0);
    // The progress must be a prefix of the complete sequence: a run that reported 5, 10, 15 is
    // compared with the first three values. A run that reports 27 does not fit, so tests expecting
    // that value cannot use this helper.
    QVERIFY(run.progress == completeProgress.mid(0, run.progress.size()));
    // The reported outcome picks the state the folder must be in. A report with none of these
    // lines, such as a failed backup, is held only to the loop below.
    if (run.lines.contains(success(allPatched))) {
        QVERIFY(looksInstalled(game));
        QCOMPARE(backupContent(game.backupFolder()), installedBackup());
    } else if (run.lines.contains(success(rollbackDone)) || run.lines.contains(failure(noticeFailed))) {
        QVERIFY(game.inPlace(0));
        QVERIFY(game.inPlace(1));
        QCOMPARE(backupContent(game.backupFolder()), QStringLiteral("none"));
    } else if (run.lines.contains(failure(informationFailed))) {
        QCOMPARE(backupContent(game.backupFolder()), allBackups);
    }
    for (int i = 0; i < 2; ++i) {
        // Applies to each outcome, even a failed rollback: the original bytes must still exist
        // somewhere.
        QVERIFY2(game.recoverable(i), qPrintable(QStringLiteral("game file %1 lost").arg(i)));
        // A removal would put back whatever backup is left.
        QVERIFY2(!QFileInfo::exists(game.backupPath(i)) || game.inBackup(i),
                 qPrintable(QStringLiteral("backup %1 left without the game file's bytes").arg(i)));
    }
}

void InstallerProcessTest::completeInstallation()
{
    GameFixture game;
    QVERIFY(game.isValid());
    InstallerProcess worker(game.folder(), defaultIndexes());
    WorkerRecorder recorder(worker);
    worker.start();

    QCOMPARE(recorder.progress, completeProgress);
    QCOMPARE(describe(recorder.lines), completeLines());
    QCOMPARE(recorder.finishedCount, 1);
    QCOMPARE(recorder.signalsAfterFinished, 0);
    // Only the requested lengths are compared, so the test does not measure time.
    QCOMPARE(recorder.pauses, QVector<int>({ 1000, 1000 }));

    // The font is replaced as a whole by the resource, whereas the text is merged line by line and
    // so has to be checked by its properties.
    QCOMPARE(readBytes(game.gamePath(0)), resourceBytes(0));
    const QByteArray merged = readBytes(game.gamePath(1));
    // The merge must keep the number of lines while ending them with a carriage return and line
    // feed: as many of those pairs as the original has line feeds.
    QCOMPARE(merged.count("\r\n"), game.original(1).count("\n"));
    QVERIFY(merged.endsWith("\r\n"));
    QVERIFY(merged != game.original(1));
    QVERIFY(merged.contains(QStringLiteral("ﺍ").toUtf8()) || merged.count('\x80') + merged.count('\xef') > 0);
    // The demo's first text line and the resource's share tag, number and key.
    const QByteArray firstTranslated = resourceBytes(1).split('\n').at(2);
    // Makes sure that the third line of the resource really is a text entry, or the search below
    // would prove nothing about translation.
    QVERIFY(firstTranslated.startsWith("TT 1 \""));
    // split() removes only the line feed and leaves a carriage return at the end of the piece, so
    // adding the line feed restores the full ending. The leading pair ties the match to the start
    // of a line.
    QVERIFY(merged.contains("\r\n" + firstTranslated + '\n'));

    QCOMPARE(backupContent(game.backupFolder()), installedBackup());
    QVERIFY(game.inBackup(0));
    QVERIFY(game.inBackup(1));
    const QByteArray header = readBytes(game.backupPath(0)).left(4);
    const quint32 size = quint32(game.original(0).size());
    // The backup begins with the original size as four bytes, highest first. A size of 70000 is
    // 11170 in hex, padded to 00011170, so the bytes are 00 01 11 70.
    QCOMPARE(header, QByteArray::fromHex(QByteArray::number(size, 16).rightJustified(8, '0')));
    QVERIFY(looksInstalled(game));
    // Unlike the notice, the information file must not begin with a byte order mark.
    QVERIFY(!readBytes(BackupStore::informationPath(game.folder())).startsWith("\xEF\xBB\xBF"));
}

void InstallerProcessTest::oldBackupFolderIsReplaced()
{
    GameFixture game;
    QVERIFY(game.isValid());
    // Nested folders show that the old backup folder is removed with all its depth, since removing
    // a directory that still has entries would fail.
    QVERIFY(QDir().mkpath(game.backupFolder() + QStringLiteral("/old/deeper")));
    QVERIFY(writeBytes(game.backupFolder() + QStringLiteral("/old/deeper/stale.bin"), "stale"));
    // This carries the name of a real backup. If it were kept or reused, inBackup(0) at the end
    // would fail.
    QVERIFY(writeBytes(game.backupPath(0), "forged"));

    const Run run = install(game);
    QCOMPARE(run.lines, completeLines());
    QCOMPARE(backupContent(game.backupFolder()), installedBackup());
    QVERIFY(game.inBackup(0));
}

void InstallerProcessTest::linkedBackupFolderIsNotFollowed()
{
    GameFixture game;
    QVERIFY(game.isValid());
    QTemporaryDir outside;
    const QString kept = outside.filePath(QStringLiteral("BACKUP-0.kx"));
    QVERIFY(writeBytes(kept, "the player's own file"));
    // QFile::link() takes the target first and the link's name second, so the backup folder's path
    // becomes a link to the outside directory.
    QVERIFY(QFile::link(outside.path(), game.backupFolder()));

    const Run run = install(game);
    QCOMPARE(run.lines, completeLines());
    // The link itself has to go and a real folder take its place. Clearing the folder through the
    // link would delete the outside file, which bears the name of a backup, and writing through it
    // would overwrite that file.
    QVERIFY(!QFileInfo(game.backupFolder()).isSymLink());
    QCOMPARE(backupContent(game.backupFolder()), installedBackup());
    QCOMPARE(readBytes(kept), QByteArray("the player's own file"));
}

void InstallerProcessTest::noticeIsUtf8WithMarkAndSixLines()
{
    GameFixture game;
    QVERIFY(game.isValid());
    install(game);
    // The mark is put in front as raw bytes. Three English lines, one line of 13 dashes and two
    // Persian lines make the six line feeds counted below.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF")
        + QByteArray("Dont touch or remove any file from this folder.\n"
                     "If you do, you no longer can uninstall or make changes on your game.\n"
                     " - Velmor team (Dorvik).\n")
        + QString(13, QChar(0x2014)).toUtf8() + "\n"
        + QStringLiteral("به هیچ وجه اقدام به ویرایش و یا حذف فایلی از این پوشه نکنید. اگر اینکار را بکنید دیگه نمیتوانید تارنابل را حذف و یا تغییر دهید.\n - تیم ولمور (دوریک).\n").toUtf8();
    const QByteArray notice = readBytes(BackupStore::noticePath(game.folder()));
    QCOMPARE(notice, expected);
    QCOMPARE(notice.count('\n'), 6);
    // Line ends must stay bare line feeds, so the notice cannot be written in a text mode that
    // turns them into pairs.
    QVERIFY(!notice.contains('\r'));
}

void InstallerProcessTest::readOnlyGameFileIsPatched()
{
    GameFixture game;
    QVERIFY(game.isValid());
    // Neither file can be written by its owner, so the worker has to change the permissions before
    // it patches either one.
    QVERIFY(QFile::setPermissions(game.gamePath(0), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QVERIFY(QFile::setPermissions(game.gamePath(1), QFileDevice::ReadOwner));
    const Run run = install(game);
    QCOMPARE(run.lines, completeLines());
    QVERIFY(looksInstalled(game));
    // Rewritten in place, so it keeps the write access the worker gave it.
    QVERIFY(QFile::permissions(game.gamePath(1)) & QFileDevice::WriteOwner);
}

void InstallerProcessTest::faultLeavesTheGameRecoverable_data()
{
    // Rows fill the columns in this order. A fault of "" injects nothing on disk: such a row fails
    // through its indexes alone.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<Indexes>("indexes");
    QTest::addColumn<bool>("needsMounts");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QVector<int>>("progress");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<int>("intact");   // bit i: game file i keeps its original bytes in place

    const QString permissions = QStringLiteral("برنامه نمیتواند دسترسی های فایل رو تغییر بدهد.");
    // Index 7 for the font makes the first patch fail, and index 5 for the text makes the second
    // fail after the font has already been replaced, so that the rollback has real work to do.
    const Indexes noReplacement { { 0, 7 }, { 0, 0 } };
    const Indexes noTranslation { { 0, 0 }, { 0, 5 } };

    QTest::newRow("backupFolderIsAFile") << "backupFolderIsAFile" << defaultIndexes() << false
        << QStringList { failure(QStringLiteral("برنامه در ساخت پوشه بکاپ با مشکل مواجه شد.")) } << QVector<int> { 5, 10 } << "file" << 3;
    // Both backups are attempted even when one fails: the second is still listed. Failing on file
    // 0 ends the progress at 27, failing on file 1 at 28. The value 2 for intact leaves out file
    // 0, which the fault turned into a directory.
    QTest::newRow("replacedFileUnreadable") << "replacedFileIsADirectory" << defaultIndexes() << false
        << QStringList { success(folderMade), failure(backupsFailed) } << QVector<int> { 5, 10, 15, 27 }
        << "BACKUP-1.kx,dont_touch_anything.txt" << 2;
    QTest::newRow("mergedFileUnreadable") << "mergedFileIsADirectory" << defaultIndexes() << false
        << QStringList { success(folderMade), failure(backupsFailed) } << QVector<int> { 5, 10, 15, 28 }
        << "BACKUP-0.kx,dont_touch_anything.txt" << 1;
    QTest::newRow("replacementCannotBeCopied") << "" << noReplacement << false
        << QStringList { success(folderMade), success(backupsMade), patchFailed(1, QStringLiteral("برنامه نمیتواند فایل جدید بسازد.")),
                         success(rollbackDone), failure(QStringLiteral("در نوشتن فایل های جدید مشکلی پیش آمد.")) }
        << QVector<int> { 5, 10, 15, 28, 40 } << "none" << 3;
    QTest::newRow("mergeFails") << "" << noTranslation << false
        << QStringList { success(folderMade), success(backupsMade), patched(1), patchFailed(2, mergeReason),
                         success(rollbackDone), failure(mergeFailed) }
        << QVector<int> { 5, 10, 15, 28, 40, 70 } << "none" << 3;

    QTest::newRow("oldBackupFolderCannotBeRemoved") << "oldBackupFolderBusy" << defaultIndexes() << true
        << QStringList { failure(QStringLiteral("بنظر پوشه بکاپ از قبل وجود داشته است، برنامه در پاک کردن آن شکست خورد، چک کنید که پوشه در جایی باز نباشد، و برنامه هم دسترسی کامل به آن داشته باشد.")) } << QVector<int> { 5, 10 } << "busy" << 3;
    // A patch that failed before it changed its file leaves nothing to undo
    // there, so a folder that cannot be written does not fail the rollback.
    QTest::newRow("replacedFilePermissions") << "fontFolderReadOnly" << defaultIndexes() << true
        << QStringList { success(folderMade), success(backupsMade), patchFailed(1, permissions),
                         success(rollbackDone), failure(QStringLiteral("در ویرایش اجازه دسترسی فایل ها مشکلی پیش آمد.")) }
        << QVector<int> { 5, 10, 15, 28, 40 } << "none" << 3;
    QTest::newRow("mergedFilePermissions") << "textFolderReadOnly" << defaultIndexes() << true
        << QStringList { success(folderMade), success(backupsMade), patched(1), patchFailed(2, permissions),
                         success(rollbackDone), failure(QStringLiteral("در ویرایش اجازه دسترسی فایل ها مشکلی پیش آمد.")) }
        << QVector<int> { 5, 10, 15, 28, 40, 70 } << "none" << 3;
    QTest::newRow("replacedFileCannotBeRemoved") << "replacedFileBusy" << defaultIndexes() << true
        << QStringList { success(folderMade), success(backupsMade), patchFailed(1, QStringLiteral("برنامه نمیتواند فایل را حذف کند.")),
                         success(rollbackDone), failure(QStringLiteral("در حذف برخی فایل ها مشکلی پیش آمد.")) }
        << QVector<int> { 5, 10, 15, 28, 40 } << "none" << 3;
    // The rollback counts as failed because the backup folder is a busy mount point and cannot be
    // removed, yet both game files must be back in place, hence 3.
    QTest::newRow("rollbackCannotRemoveBackupFolder") << "backupFolderBusyAfterFirstFile" << noTranslation << true
        << QStringList { success(folderMade), success(backupsMade), patched(1), patchFailed(2, mergeReason),
                         failure(rollbackFailed, mayBeDamaged), failure(mergeFailed) }
        << QVector<int> { 5, 10, 15, 28, 40, 70 } << "busy" << 3;
}

void InstallerProcessTest::faultLeavesTheGameRecoverable()
{
    QFETCH(QString, fault);
    QFETCH(Indexes, indexes);
    QFETCH(bool, needsMounts);
    QFETCH(QStringList, lines);
    QFETCH(QVector<int>, progress);
    QFETCH(QString, backup);
    QFETCH(int, intact);
    // QSKIP leaves only the current row, so rows that need no mounts still run without root.
    if (needsMounts && !Mounts::available())
        QSKIP("needs root and mount for a busy mount point or a read-only bind mount");

    GameFixture game;
    QVERIFY(game.isValid());
    // Declared after game and therefore destroyed before it, so its destructor runs while the game
    // folder still exists.
    Mounts mounts;
    const QString fontFolder = QFileInfo(game.gamePath(0)).path();
    const QString textFolder = QFileInfo(game.gamePath(1)).path();
    const QString busy = game.backupFolder() + QStringLiteral("/busy");
    std::function<void(int)> onPause;
    if (fault == QLatin1String("backupFolderIsAFile")) {
        QVERIFY(writeBytes(game.backupFolder(), "in the way"));
    } else if (fault == QLatin1String("replacedFileIsADirectory")) {
        // Opening a directory for reading as a file fails for root as well, which removing the
        // read permission would not achieve.
        QVERIFY(QFile::remove(game.gamePath(0)) && QDir().mkpath(game.gamePath(0)));
    } else if (fault == QLatin1String("mergedFileIsADirectory")) {
        QVERIFY(QFile::remove(game.gamePath(1)) && QDir().mkpath(game.gamePath(1)));
    } else if (fault == QLatin1String("oldBackupFolderBusy")) {
        // A directory with a file system mounted on it cannot be removed, so clearing the old
        // backup folder fails at this point.
        QVERIFY(QDir().mkpath(busy) && mounts.tmpfs(busy, 65536));
        QVERIFY(writeBytes(busy + QStringLiteral("/inside"), "x"));
    } else if (fault == QLatin1String("fontFolderReadOnly")) {
        // Binding the folder onto itself read-only blocks writes for root too, where mode bits
        // would be ignored.
        QVERIFY(mounts.bindReadOnly(fontFolder, fontFolder));
    } else if (fault == QLatin1String("textFolderReadOnly")) {
        QVERIFY(mounts.bindReadOnly(textFolder, textFolder));
    } else if (fault == QLatin1String("replacedFileBusy")) {
        // A file that is itself a mount point can still be read and backed up but not unlinked, so
        // only the removal step fails.
        QVERIFY(mounts.bind(game.gamePath(0), game.gamePath(0)));
    } else if (fault == QLatin1String("backupFolderBusyAfterFirstFile")) {
        // The mount has to wait for a pause: made before the run, it would already stop the
        // removal of the old backup folder. The lambda refers to local variables, which outlive
        // the install() call.
        onPause = [&](int) { QDir().mkpath(busy) && mounts.tmpfs(busy, 65536); };
    }

    const Run run = install(game, indexes, onPause);
    // Joined into one string so that a mismatch shows the whole report and not just the first
    // differing entry.
    QCOMPARE(run.lines.join(QLatin1Char('\n')), lines.join(QLatin1Char('\n')));
    QCOMPARE(run.progress, progress);
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.late, 0);
    QCOMPARE(backupContent(game.backupFolder()), backup);
    for (int i = 0; i < 2; ++i) {
        // With intact at 2, file 0 gives 2 & 1 = 0 and is passed over, while file 1 gives 2 & 2
        // and is checked.
        if (intact & (1 << i))
            QVERIFY2(game.inPlace(i), qPrintable(QStringLiteral("game file %1 changed").arg(i)));
    }
    if (intact == 3)
        verifyRecoverable(game, run);
}

// A small tmpfs holds the game; each row leaves room for everything before one
// step, so that step is the one that meets the full disk. Rows with a count of
// inodes run out of those instead of bytes.
void InstallerProcessTest::diskFullAtEachStep_data()
{
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<int>("freeInodes");
    QTest::addColumn<QStringList>("lines");

    // The merge is carried out once in a scratch folder just to learn the size of its result, on
    // which the free space in the rows below depends.
    QTemporaryDir scratch;
    const QString merged = scratch.filePath(QStringLiteral("tt01.pc"));
    writeBytes(merged, GameTexts::englishText());
    LineMerge::merge(gameFileResources[1].first(), merged);
    const qint64 original0 = GameBinaries::englishFont(0).size();
    // One page is enough for the notice, because its few hundred bytes still occupy a full page.
    const qint64 notice = 1;
    const qint64 backup0 = pages(BackupStore::pack(GameBinaries::englishFont(0), 9).size());
    const qint64 backup1 = pages(BackupStore::pack(GameTexts::englishText(), 9).size());
    // The replacement font and the merged text are each written whole beside
    // the file they replace, whose pages come back once it is replaced: the
    // information file then always finds room.
    const qint64 copy = pages(resourceBytes(0).size());
    // Space needed beyond the backups when the text is merged. If the new font takes 10 pages, the
    // old one 8 and the merged text 12, it is 10 - 8 + 12 = 14.
    const qint64 merge = copy - pages(original0) + pages(QFileInfo(merged).size());
    const qint64 backups = notice + backup0 + backup1;

    const QStringList afterBackups { success(folderMade), success(backupsMade) };
    const QStringList copyFailed = afterBackups + QStringList { patchFailed(1, QStringLiteral("برنامه نمیتواند فایل جدید بسازد.")),
                                                                success(rollbackDone),
                                                                failure(QStringLiteral("در نوشتن فایل های جدید مشکلی پیش آمد.")) };
    // The folder can be made even with no bytes free, since on tmpfs a directory takes an inode
    // and no data page. The notice is then the first to fail.
    QTest::newRow("notice") << qint64(0) << 0 << QStringList { failure(noticeFailed) };
    // Each byte limit is one page less than the running total, so everything earlier fits and the
    // named step does not.
    QTest::newRow("firstBackup") << (notice + backup0 - 1) * pageSize << 0
        << QStringList { success(folderMade), failure(backupsFailed) };
    QTest::newRow("secondBackup") << (backups - 1) * pageSize << 0
        << QStringList { success(folderMade), failure(backupsFailed) };
    QTest::newRow("replacementCopy") << (backups + copy - 1) * pageSize << 0 << copyFailed;
    // The row makes sense only if the merge needs more room than the font copy. Otherwise one page
    // less than the merge needs would already stop the copy, and the expected lines would be
    // wrong.
    if (merge > copy) {
        QTest::newRow("merge") << (backups + merge - 1) * pageSize << 0
            << afterBackups + QStringList { patched(1), patchFailed(2, mergeReason), success(rollbackDone),
                                            failure(mergeFailed) };
    }
    // The two needs do not add up, because the old font's pages are free again before the merge.
    // The larger one decides: 14 in the example of 10 and 14.
    QTest::newRow("justEnough") << (backups + qMax(copy, merge)) * pageSize << 0 << completeLines();

    // A freeBytes of -1 marks the rows limited by inodes. The folder, the notice and the two
    // backups take one each, in that order, so 0 to 3 free inodes stop the run at successive
    // points.
    QTest::newRow("noInodeForTheFolder") << qint64(-1) << 0 << QStringList { failure(QStringLiteral("برنامه در ساخت پوشه بکاپ با مشکل مواجه شد.")) };
    QTest::newRow("noInodeForTheNotice") << qint64(-1) << 1 << QStringList { failure(noticeFailed) };
    QTest::newRow("noInodeForEitherBackup") << qint64(-1) << 2 << QStringList { success(folderMade), failure(backupsFailed) };
    QTest::newRow("noInodeForTheSecondBackup") << qint64(-1) << 3 << QStringList { success(folderMade), failure(backupsFailed) };
    // The new font needs an inode of its own until the old one goes, whose
    // inode the merged text then takes.
    QTest::newRow("noInodeForTheReplacementFont") << qint64(-1) << 4 << copyFailed;
    // The fifth inode goes to the new font. Replacing the old font frees one for the merged text,
    // and replacing the old text frees one for the information file.
    QTest::newRow("justEnoughInodes") << qint64(-1) << 5 << completeLines();
}

void InstallerProcessTest::diskFullAtEachStep()
{
    QFETCH(qint64, freeBytes);
    QFETCH(int, freeInodes);
    QFETCH(QStringList, lines);
    if (!Mounts::available())
        QSKIP("needs root and mount to make a small tmpfs that fills up");

    // Destruction runs in reverse, so mounts goes before root and its destructor runs while the
    // mount point's directory still exists.
    QTemporaryDir root;
    Mounts mounts;
    QVERIFY(mounts.tmpfs(root.path(), 48 << 20, freeBytes < 0 ? 64 : 0));
    // The fixture is built after the mount so that its files lie on the small file system, and the
    // free space is set only after that, since those files use some of it.
    GameFixture game(root.path());
    QVERIFY(game.isValid());
    if (freeBytes >= 0)
        QVERIFY(leaveFreeBytes(root.path(), freeBytes));
    else
        QVERIFY(leaveFreeInodes(root.path(), freeInodes));

    const Run run = install(game);
    QCOMPARE(run.lines.join(QLatin1Char('\n')), lines.join(QLatin1Char('\n')));
    verifyRecoverable(game, run);
}

// The backup's header still claims the whole file but its stream holds only the
// first half: a plain qUncompress would put a truncated game file back.
void InstallerProcessTest::rollbackRefusesABackupCutShort()
{
    GameFixture game;
    QVERIFY(game.isValid());
    const QByteArray original = game.original(0);
    // The first four bytes come from the pack of the whole font and the rest from the pack of its
    // first half, so header and stream disagree.
    const QByteArray forged = BackupStore::pack(original, 9).left(4)
        + BackupStore::pack(original.left(original.size() / 2), 9).mid(4);
    // Confirms the premise: qUncompress() uses the header only as a size hint and returns the half
    // without an error, so the size has to be compared separately.
    QCOMPARE(qUncompress(forged), original.left(original.size() / 2));

    const Indexes noTranslation { { 0, 0 }, { 0, 5 } };
    // The forgery happens during a pause, after the real backup is made and before the failing
    // merge starts the rollback. A QVERIFY failing in the lambda leaves only the lambda, though it
    // is still recorded.
    const Run run = install(game, noTranslation, [&](int) { QVERIFY(writeBytes(game.backupPath(0), forged)); });
    // The outer parentheses keep the commas inside the braces from being taken as further macro
    // arguments.
    QCOMPARE(run.lines.join(QLatin1Char('\n')),
             (QStringList { success(folderMade), success(backupsMade), patched(1), patchFailed(2, mergeReason),
                            failure(rollbackFailed, mayBeDamaged), failure(mergeFailed) }).join(QLatin1Char('\n')));
    QCOMPARE(run.finished, 1);
    QCOMPARE(run.late, 0);
    const QString path = game.gamePath(0);
    // Refusing the backup may leave the new font or no font at all. What must not appear is the
    // truncated original.
    QVERIFY2(!QFileInfo::exists(path) || readBytes(path) == resourceBytes(0), "a truncated backup was put back");
    QVERIFY(game.inPlace(1));
    // The backups stay in the folder because the rollback did not succeed.
    QCOMPARE(backupContent(game.backupFolder()), allBackups);
}

// The text folder has room for the game's file but not for the merged one, so
// the merge's write fails after the file was truncated.
void InstallerProcessTest::mergeCutShortByAFullDiskIsRolledBack()
{
    if (!Mounts::available())
        QSKIP("needs root and mount to make a small tmpfs that fills up");
    GameFixture game;
    QVERIFY(game.isValid());
    const QByteArray text = shortTexts();
    // Two pages more than the text needs. The check below ensures that this is still less than the
    // translation resource alone.
    const qint64 room = (pages(text.size()) + 2) * pageSize;
    QVERIFY(room < resourceBytes(1).size());
    Mounts mounts;
    QVERIFY(mounts.tmpfs(QFileInfo(game.gamePath(1)).path(), room));
    // The new mount hides the fixture's own text file, so a short one is written in its place
    // before the run. The final comparison therefore uses text and not game.original(1).
    QVERIFY(writeBytes(game.gamePath(1), text));

    const Run run = install(game);
    QCOMPARE(run.lines.join(QLatin1Char('\n')),
             (QStringList { success(folderMade), success(backupsMade), patched(1), patchFailed(2, mergeReason),
                            success(rollbackDone), failure(mergeFailed) }).join(QLatin1Char('\n')));
    QCOMPARE(run.progress, completeProgress.mid(0, 6));
    QVERIFY(game.inPlace(0));
    QCOMPARE(readBytes(game.gamePath(1)), text);
    QCOMPARE(backupContent(game.backupFolder()), QStringLiteral("none"));
}

// A game file the reader would refuse is not backed up, so no installation can
// leave a backup that neither a removal nor a rollback could put back. The
// files are sparse: only their size matters.
void InstallerProcessTest::backupTakesWhatTheReaderTakes_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QVector<int>>("progress");
    QTest::addColumn<QString>("backup");

    const qint64 limit = BackupStore::maxContentSize;
    const QStringList refused { success(folderMade), failure(backupsFailed) };
    // The limit itself is still accepted and one byte more is refused, so writer and reader must
    // treat the boundary in the same way.
    QTest::newRow("fontAtTheLimit") << 0 << limit << completeLines() << completeProgress << installedBackup();
    QTest::newRow("fontOneByteOver") << 0 << limit + 1 << refused << QVector<int> { 5, 10, 15, 27 }
                                     << "BACKUP-1.kx,dont_touch_anything.txt";
    QTest::newRow("textOneByteOver") << 1 << limit + 1 << refused << QVector<int> { 5, 10, 15, 28 }
                                     << "BACKUP-0.kx,dont_touch_anything.txt";
}

void InstallerProcessTest::backupTakesWhatTheReaderTakes()
{
    QFETCH(int, file);
    QFETCH(qint64, size);
    QFETCH(QStringList, lines);
    QFETCH(QVector<int>, progress);
    QFETCH(QString, backup);

    GameFixture game;
    QVERIFY(game.isValid());
    QVERIFY(game.resizeOriginal(file, size));
    // Over a font it does not recognise, the player can force the installation.
    const Run run = install(game, { { FileUnknown, 0 }, { FileUnpatched, 0 } });
    QCOMPARE(run.lines.join(QLatin1Char('\n')), lines.join(QLatin1Char('\n')));
    QCOMPARE(run.progress, progress);
    QCOMPARE(backupContent(game.backupFolder()), backup);
    if (run.lines.contains(success(allPatched))) {
        verifyRecoverable(game, run);
    } else {
        // A refused backup must stop the run before any patch, so both files are untouched. The
        // index 1 - file is the other file, whose backup is still made: 1 for the font and 0 for
        // the text.
        QVERIFY(game.inPlace(0));
        QVERIFY(game.inPlace(1));
        QVERIFY(game.inBackup(1 - file));
    }
}

// The backup of an empty game file is its size header alone; the rollback
// takes it as the empty file it is.
void InstallerProcessTest::emptyGameFileIsRolledBack_data()
{
    QTest::addColumn<int>("file");

    // With file 0 the font has already been replaced when the merge fails, so the rollback must
    // empty it again. With file 1 the failing merge leaves nothing changed in the empty text.
    QTest::newRow("replacedFontIsWrittenBackEmpty") << 0;
    QTest::newRow("untouchedTextStaysEmpty") << 1;
}

void InstallerProcessTest::emptyGameFileIsRolledBack()
{
    QFETCH(int, file);
    GameFixture game;
    QVERIFY(game.isValid());
    QVERIFY(game.resizeOriginal(file, 0));
    const Indexes noTranslation { { 0, 0 }, { 0, 5 } };
    const Run run = install(game, noTranslation);
    QCOMPARE(run.lines.join(QLatin1Char('\n')),
             (QStringList { success(folderMade), success(backupsMade), patched(1), patchFailed(2, mergeReason),
                            success(rollbackDone), failure(mergeFailed) }).join(QLatin1Char('\n')));
    // The report contains the successful rollback, so this requires both files in place, the empty
    // one included, and no backup folder.
    verifyRecoverable(game, run);
}

// A copy of the resource would keep the resource's read-only mode, and the
// game's own updater could not change the font.
void InstallerProcessTest::replacedFontIsWritableByItsOwner()
{
    GameFixture game;
    QVERIFY(game.isValid());
    QCOMPARE(install(game).lines, completeLines());
    const QFileDevice::Permissions permissions = QFile::permissions(game.gamePath(0));
    // Both sides matter: the owner can write, but the mode must not be opened to other users to
    // achieve that.
    QVERIFY(permissions & QFileDevice::WriteOwner);
    QVERIFY(!(permissions & QFileDevice::WriteOther));
}

// Each slot, and each data row of a slot, builds its own fixture, so a damaged folder from one
// case cannot affect the next.
QTEST_GUILESS_MAIN(InstallerProcessTest)
#include "tst_installerprocess.moc"
