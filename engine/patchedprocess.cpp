#include "patchedprocess.h"

#include "backupstore.h"
#include "checkedfile.h"
#include "filefunctions.h"
#include "gameconstants.h"
#include "gamepath.h"
#include "pause.h"
#include "readonly.h"

#include <QByteArray>
#include <QFile>
#include <QVector>

namespace {

constexpr int pauseAfterFile = 1000;
constexpr int gameFileCount = int(std::tuple_size<decltype(gameFiles)>::value);

const QString permissionFailure = QStringLiteral("بنظر برنامه دسترسی کامل برای تغییر دسترسی های فایل را ندارد.");
const QString writeFailure = QStringLiteral("در بارگذاری فایل بکاپ برخی مشکلات پیش اومد.");

} // namespace

PatchedProcess::PatchedProcess(QString folder)
    : folder(std::move(folder))
    , progressTotal(0)
{
}

PatchedProcess::~PatchedProcess() = default;

void PatchedProcess::start()
{
    addProgress(10);
    const QVector<int> steps = splitTotal(gameFileCount, 70);
    for (int j = 0; j < gameFileCount; ++j) {
        const QString failure = restoreFile(j);
        if (!failure.isEmpty()) {
            emit logger(failure, LogError, QString());
            emit finished();
            return;
        }
        emit logger(QStringLiteral("فایل بکاپ با %1 با موفقیت بازگردانی شد.").arg(j + 1), LogSuccess, QString());
        addProgress(steps.at(j));
        Platform::pause(pauseAfterFile);
    }
    // The game files are back; a folder that will not go is left unreported.
    BackupStore::removeFolder(BackupStore::folderPath(folder));
    emit progress(100);
    emit finished();
}

void PatchedProcess::addProgress(int step)
{
    progressTotal = quint8(progressTotal + step);
    emit progress(progressTotal);
}

// The error line of the step that failed, or an empty string once the file is back.
QString PatchedProcess::restoreFile(int index)
{
    const QString gamePath = GamePath::join(folder, gameFiles[index].path);
    const QString backupPath = BackupStore::backupPath(folder, index);
    if (!Platform::clearReadOnly(gamePath) || !Platform::clearReadOnly(backupPath))
        return permissionFailure;

    QByteArray content;
    switch (BackupStore::load(backupPath, content)) {
    case BackupStore::LoadStatus::CannotOpen:
        return QStringLiteral("برنامه در بازکردن فایل پشتیبان %1 با مشکل مواجه شد.").arg(index + 1);
    case BackupStore::LoadStatus::Unusable:
        return QStringLiteral("در بارگذاری فایل بکاپ مشکلی پیش اومد، مجدد امتحان کنید.");
    case BackupStore::LoadStatus::Loaded:
        break;
    }

    if (!Platform::clearReadOnly(gamePath))
        return permissionFailure;
    // The file that is there waits under ".temp" until the restored copy is whole.
    const QString tempPath = tempFilePath(gamePath);
    if (QFile::exists(tempPath))
        QFile::remove(tempPath);
    if (!QFile::rename(gamePath, tempPath))
        return QStringLiteral("بنظر برنامه دسترسی کامل برای تغییرنام فایل هارا ندارد.");

    QFile restored(gamePath);
    if (!restored.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QFile::rename(tempPath, gamePath);
        return QStringLiteral("برنامه در بازگردانی فایل پشتیبان %1 با مشکل مواجه شد.").arg(index + 1);
    }
    if (!CheckedFile::writeAll(restored, content)) {
        QFile::remove(gamePath);
        QFile::rename(tempPath, gamePath);
        return writeFailure;
    }
    QFile::remove(tempPath);
    // The backup folder goes once both files are back: their names must last first.
    if (!CheckedFile::syncFolderOf(gamePath))
        return writeFailure;
    return QString();
}

QString PatchedProcess::tempFilePath(QString path)
{
    return path + QStringLiteral(".temp");
}
