/*
 * Runs one installation from start() to its finished signal: it makes a fresh backup folder, packs
 * a backup of each game file into it, patches the files in table order and writes the information
 * file last. The steps report by int codes, 0 for success, which small functions turn into the
 * lines that the logger signal carries. Later steps rely on earlier ones: no game file changes
 * until the backups are written and synced, and a failed patch is undone from them. The game
 * folder can move while this runs, so GamePath::reaches is asked again at several points.
 */
#include "installerprocess.h"

#include "backupstore.h"
#include "checkedfile.h"
#include "filefunctions.h"
#include "gameconstants.h"
#include "gamepath.h"
#include "jsoninfoclass.h"
#include "pause.h"
#include "readonly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr double installerVersion = 1.4;
constexpr double patchVersion = 1.15;
constexpr int pauseAfterFile = 1000;
// The loops use one index for gameFiles, gameFileResources, the backups, the records and the
// progress steps, so both tables must list the files in the same order.
constexpr int gameFileCount = int(std::tuple_size<decltype(gameFiles)>::value);

// Nothing reads it; the replaced file is recognised by its digest.
const QString staticFiller = QStringLiteral("Replaced by the copy carried in the installer.");

// The three leading bytes are the UTF-8 byte-order mark, by which a text editor can tell how the
// Persian half is encoded.
QByteArray noticeBytes()
{
    const QString text = QStringLiteral("Dont touch or remove any file from this folder.\n"
                                        "If you do, you no longer can uninstall or make changes on your game.\n"
                                        " - Velmor team (Dorvik).\n")
        + QString(13, QChar(0x2014)) + QLatin1Char('\n')
        + QStringLiteral("به هیچ وجه اقدام به ویرایش و یا حذف فایلی از این پوشه نکنید. اگر اینکار را بکنید دیگه نمیتوانید تارنابل را حذف و یا تغییر دهید.\n"
                         " - تیم ولمور (دوریک).\n");
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// Takes the codes of createBackupFolder: 1 when a folder could not be removed, 2 when it could not
// be made, and 3, the default, when the notice was not written.
QString folderLine(int code)
{
    switch (code) {
    case 0: return QStringLiteral("پوشه بکاپ با موفقیت ساخته شد.");
    case 1: return QStringLiteral("بنظر پوشه بکاپ از قبل وجود داشته است، برنامه در پاک کردن آن شکست خورد، چک کنید که پوشه در جایی باز نباشد، و برنامه هم دسترسی کامل به آن داشته باشد.");
    case 2: return QStringLiteral("برنامه در ساخت پوشه بکاپ با مشکل مواجه شد.");
    default: return QStringLiteral("برنامه در نوشتن فایل جدید در پوشه بکاپ با مشکل مواجه شد.");
    }
}

// Codes 1 to 4 come from patchFile; patchFiles adds 5 for the information file. A new code needs
// its own case, or it reads as 5.
QString patchLine(int code)
{
    switch (code) {
    case 0: return QStringLiteral("تمام فایل ها پچ شدند.");
    case 1: return QStringLiteral("در ویرایش اجازه دسترسی فایل ها مشکلی پیش آمد.");
    case 2: return QStringLiteral("در حذف برخی فایل ها مشکلی پیش آمد.");
    case 3: return QStringLiteral("در نوشتن فایل های جدید مشکلی پیش آمد.");
    case 4: return QStringLiteral("عملیات پچ سفارشی شکست خورد.");
    default: return QStringLiteral("در ذخیره کانفیگ برنامه مشکلی پیش آمد.");
    }
}

// The default stands for 4, a failed merge. Code 5 does not come here, since patchFiles logs that
// failure itself.
QString patchFailureReason(int code)
{
    switch (code) {
    case 1: return QStringLiteral("برنامه نمیتواند دسترسی های فایل رو تغییر بدهد.");
    case 2: return QStringLiteral("برنامه نمیتواند فایل را حذف کند.");
    case 3: return QStringLiteral("برنامه نمیتواند فایل جدید بسازد.");
    default: return QStringLiteral("برنامه در اعمال پچ سفارشی شکست خورد.");
    }
}

LoggerState stateFor(int code)
{
    return code == 0 ? LogSuccess : LogError;
}

// A file that cannot be read counts as different, so restoreFile goes on to rewrite it. Comparing
// sizes first spares reading a file of another length.
bool holdsExactly(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!CheckedFile::openRegular(file) || file.size() != content.size())
        return false;
    QByteArray current;
    const bool read = CheckedFile::readAll(file, current);
    file.close();
    return read && current == content;
}

} // namespace

// Each entry of indexes belongs to the game file at the same position; only its second number is
// read here, as the build index into gameFileResources.
InstallerProcess::InstallerProcess(QString folder, QVector<QPair<qint8, int>> indexes)
    : progressTotal(0)
    , compressionLevel(9)
    , indexes(std::move(indexes))
    , folder(std::move(folder))
{
}

InstallerProcess::~InstallerProcess() = default;

// Each way out emits finished once, as the last signal. progressTotal is not reset, so one object
// serves one run.
void InstallerProcess::start()
{
    addProgress(5);
    const int folderCode = createBackupFolder();
    emit logger(folderLine(folderCode), stateFor(folderCode), QString());
    addProgress(5);
    if (folderCode != 0) {
        emit finished();
        return;
    }

    addProgress(5);
    if (!backupFiles()) {
        emit logger(QStringLiteral("در پشتیبانی گرفتن از فایل ها مشکلی پیش آمد."), LogError, QString());
        emit finished();
        return;
    }
    emit logger(QStringLiteral("فایل های بکاپ باموفقیت ساخته شدند."), LogSuccess, QString());

    const int patchCode = patchFiles();
    emit logger(patchLine(patchCode), stateFor(patchCode), QString());
    emit finished();
}

void InstallerProcess::addProgress(int step)
{
    // The sum is cut to eight bits, so the steps of a run must not pass 255; they add up to 100:
    // 15 in start(), 25 for the backups and 60 for the patches.
    progressTotal = quint8(progressTotal + step);
    emit progress(progressTotal);
}

// An older backup folder is deleted first, so the new backups hold the game files as they are now.
// Once the new folder exists, a later failure removes it again; if that removal fails too, the
// code is 1 instead of 2 or 3, because a folder is left behind.
int InstallerProcess::createBackupFolder()
{
    // A folder path that no longer leads to the game folder would change another one.
    if (!GamePath::reaches(folder))
        return 2;
    if (!removeBackupFolder())
        return 1;
    const QString path = BackupStore::folderPath(folder);
    // Inside the game folder only, never along with missing parents.
    if (!QDir().mkdir(path))
        return 2;
    if (!likeGameFolder(path, CheckedFile::Access::Folder))
        return BackupStore::removeFolder(path) ? 2 : 1;

    // A notice that did not reach the disk whole counts as not written.
    QFile notice(BackupStore::noticePath(folder));
    // The open comes first because likeGameFolder works on a path and needs the file to exist; the
    // access is then set before any text is written.
    if (!notice.open(QIODevice::WriteOnly) || !likeGameFolder(notice.fileName(), CheckedFile::Access::FolderFile)
        || !CheckedFile::writeAll(notice, noticeBytes()))
        return BackupStore::removeFolder(path) ? 3 : 1;
    return 0;
}

// A game file that cannot be opened or held is skipped and the next one still tried, but written
// then falls short of gameFileCount and the whole step fails. The folder stays behind in that
// case, and createBackupFolder removes it on the next run.
bool InstallerProcess::backupFiles()
{
    // For 2 files the share of 25 is 12.5, rounded to 13, and the last step takes the remaining
    // 12: progress goes from 15 to 28 to 40.
    const QVector<int> steps = splitTotal(gameFileCount, 25);
    int written = 0;
    for (int j = 0; j < gameFileCount; ++j) {
        const QString gamePath = GamePath::join(folder, gameFiles[j].path);
        QFile source(gamePath);
        QFile backup(BackupStore::backupPath(folder, j));
        // Checked before the backup file exists: no backup is left of a game
        // file that no removal could take back.
        if (!CheckedFile::openRegular(source) || !BackupStore::canHold(source.size())
            || !backup.open(QIODevice::WriteOnly))
            continue;
        // The owner is the game folder's, as for all the installer makes there.
        if (!CheckedFile::takeAccessOf(backup, folder, gamePath, CheckedFile::Access::Backup)
            || !writeBackup(source, backup)) {
            QFile::remove(backup.fileName());
            break;
        }
        ++written;
        addProgress(steps.at(j));
    }
    // Before any game file changes, the names in the backup folder must last,
    // and the backup folder's own name in the game folder.
    return written == gameFileCount && CheckedFile::syncFolderOf(BackupStore::noticePath(folder))
        && CheckedFile::syncFolderOf(BackupStore::folderPath(folder));
}

// Expects both files open and closes both on either way out.
bool InstallerProcess::writeBackup(QFile &source, QFile &backup)
{
    QByteArray content;
    const bool read = CheckedFile::readAll(source, content);
    source.close();
    if (!read) {
        backup.close();
        return false;
    }
    const QByteArray image = BackupStore::pack(content, compressionLevel);
    // The plain content is not needed once packed, so it is let go before the write.
    content.clear();
    return CheckedFile::writeAll(backup, image);
}

// Stops at the first file that fails, after reportPatchFailure has tried to put the files back.
// With code 5 the game files are already patched and stay so, with their backups.
int InstallerProcess::patchFiles()
{
    QVector<QPair<QString, QString>> records(gameFileCount);
    // Two steps of 30 take progress from 40 to 70 to 100.
    const QVector<int> steps = splitTotal(gameFileCount, 60);
    for (int i = 0; i < gameFileCount; ++i) {
        const int code = patchFile(i, records[i]);
        if (code != 0) {
            reportPatchFailure(i, code);
            return code;
        }
        addProgress(steps.at(i));
        emit logger(QStringLiteral("فایل %1 با موفقیت پچ شد.").arg(i + 1), LogSuccess, QString());
        Platform::pause(pauseAfterFile);
    }

    if (!GamePath::reaches(folder) || !writeInformation(records)) {
        emit logger(QStringLiteral("در نوشتن فایل جیسون اطلاعات مشکلی پیش اومد."), LogError, QString());
        return 5;
    }
    return 0;
}

// The record must exist before likeGameFolder can set its access by path, so save() comes first
// and the folder sync last.
bool InstallerProcess::writeInformation(const QVector<QPair<QString, QString>> &records)
{
    const QString path = BackupStore::informationPath(folder);
    JsonInfoClass information(path, this);
    information.setInstallerInfo(installerVersion, patchVersion, gameTitle);
    information.setFiles(records);
    if (information.save() && likeGameFolder(path, CheckedFile::Access::FolderFile) && CheckedFile::syncFolderOf(path))
        return true;
    // A save cut short by a full disk leaves part of the file behind.
    QFile::remove(path);
    return false;
}

// Fills record only on success. A failure does not prove the game file unchanged: replaceWhole can
// report NotWritten after the move, and a merge can fail on the digest of the file it has just
// rewritten. That is why the caller restores this index as well.
int InstallerProcess::patchFile(int index, QPair<QString, QString> &record)
{
    const GameFileEntry &entry = gameFiles[index];
    const QString path = GamePath::join(folder, entry.path);
    // Moved away during the pause after the previous file, say.
    if (!GamePath::reaches(folder) || !Platform::clearReadOnly(path))
        return 1;

    if (entry.dynamic) {
        const MergeResult merged = mergeTextFile(index);
        if (!merged.ok)
            return 4;
        record = { QStringLiteral("DYNAMIC"), merged.digest };
        return 0;
    }

    // value() gives a default pair when indexes has no such entry, which means build 0, and an
    // empty path for a build without a resource; that path does not open and ends in code 3.
    QFile resource(gameFileResources[index].value(indexes.value(index).second));
    QByteArray replacement;
    const bool read = resource.open(QIODevice::ReadOnly) && CheckedFile::readAll(resource, replacement);
    resource.close();
    if (!read)
        return 3;
    // Without a default label, a compiler that checks enum switches can point out a newly added
    // Replacement value.
    switch (CheckedFile::replaceWhole(path, replacement)) {
    case CheckedFile::Replacement::Replaced:
        record = { QStringLiteral("STATIC"), staticFiller };
        return 0;
    case CheckedFile::Replacement::NotMoved:
        return 2;
    case CheckedFile::Replacement::NotCreated:
    case CheckedFile::Replacement::NotWritten:
        break;
    }
    return 3;
}

void InstallerProcess::reportPatchFailure(int index, int code)
{
    emit logger(QStringLiteral("پچ فایل %1 شکست خورد.").arg(index + 1), LogError, patchFailureReason(code));
    if (restoreFiles(index)) {
        emit logger(QStringLiteral("نصب شکست خورد، تمام فایل های بازی شما با موفقیت به حالت اول برگشتند."), LogSuccess, QString());
    } else {
        emit logger(QStringLiteral("نصب شکست خورد، همچنین ابزار در بازگردانی فایل های بازی شما به حالت اولیه شکست خورد."), LogError, QStringLiteral("احتمال خراب شدن فایل های بازی شما وجود داره، پیشنهاد میشه بازی را حذف و مجددا نصب کنید."));
    }
}

MergeResult InstallerProcess::mergeTextFile(int fileIndex)
{
    const QString resource = gameFileResources[fileIndex].value(indexes.value(fileIndex).second);
    return LineMerge::merge(resource, GamePath::join(folder, gameFiles[fileIndex].path));
}

// lastIndex is included: a failure at index 1 restores files 0 and 1. The first file that cannot
// be restored ends the loop before the backup folder is removed, so the backups are still there.
// The result is also false when the files are back but the folder could not be removed.
bool InstallerProcess::restoreFiles(int lastIndex)
{
    for (int i = 0; i <= lastIndex; ++i) {
        if (!restoreFile(i))
            return false;
    }
    return removeBackupFolder();
}

bool InstallerProcess::restoreFile(int index)
{
    if (!GamePath::reaches(folder))
        return false;
    // Loaded before the game file is touched, so an unusable backup leaves the
    // file as the failed patch left it.
    QByteArray content;
    if (BackupStore::load(BackupStore::backupPath(folder, index), content) != BackupStore::LoadStatus::Loaded)
        return false;

    const QString path = GamePath::join(folder, gameFiles[index].path);
    // A patch that failed before it changed its file left nothing to undo, and
    // rewriting it could only fail (in a read-only folder, say).
    if (holdsExactly(path, content))
        return true;
    // Windows moves nothing over a read-only file.
    if (QFileInfo::exists(path))
        Platform::clearReadOnly(path);
    // The result of clearReadOnly is not looked at, because a file that still cannot be replaced
    // shows up here.
    return CheckedFile::replaceWhole(path, content) == CheckedFile::Replacement::Replaced;
}

bool InstallerProcess::removeBackupFolder()
{
    return GamePath::reaches(folder) && BackupStore::removeFolder(BackupStore::folderPath(folder));
}

bool InstallerProcess::likeGameFolder(const QString &path, CheckedFile::Access access)
{
    return CheckedFile::takeAccessOf(path, folder, folder, access);
}
