#include "patchedprocess.h"

#include "backupstore.h"
#include "checkedfile.h"
#include "filefunctions.h"
#include "gameconstants.h"
#include "gamepath.h"
#include "pause.h"
#include "readonly.h"

#include <QByteArray>
#include <QVector>

namespace {

constexpr int pauseAfterFile = 1000;
constexpr int gameFileCount = int(std::tuple_size<decltype(gameFiles)>::value);

const QString permissionFailure = QStringLiteral("بنظر برنامه دسترسی کامل برای تغییر دسترسی های فایل را ندارد.");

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
    // The game files are back; a folder that will not go is left unreported,
    // and one the folder path no longer leads to is another game's.
    if (GamePath::reaches(folder))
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
    const QString cannotOpen = QStringLiteral("برنامه در بازکردن فایل پشتیبان %1 با مشکل مواجه شد.").arg(index + 1);
    // Moved away during the pause after the previous file, say: its backup cannot be reached.
    if (!GamePath::reaches(folder))
        return cannotOpen;
    const QString gamePath = GamePath::join(folder, gameFiles[index].path);
    const QString backupPath = BackupStore::backupPath(folder, index);
    if (!Platform::clearReadOnly(gamePath) || !Platform::clearReadOnly(backupPath))
        return permissionFailure;

    QByteArray content;
    switch (BackupStore::load(backupPath, content)) {
    case BackupStore::LoadStatus::CannotOpen:
        return cannotOpen;
    case BackupStore::LoadStatus::Unusable:
        return QStringLiteral("در بارگذاری فایل بکاپ مشکلی پیش اومد، مجدد امتحان کنید.");
    case BackupStore::LoadStatus::Loaded:
        break;
    }

    if (!Platform::clearReadOnly(gamePath))
        return permissionFailure;
    // The restored copy is made whole under ".temp" and then takes the game
    // file's name: the name never holds less than a whole file.
    switch (CheckedFile::replaceWhole(gamePath, content)) {
    case CheckedFile::Replacement::Replaced:
        break;
    case CheckedFile::Replacement::NotCreated:
        return QStringLiteral("برنامه در بازگردانی فایل پشتیبان %1 با مشکل مواجه شد.").arg(index + 1);
    case CheckedFile::Replacement::NotWritten:
        return QStringLiteral("در بارگذاری فایل بکاپ برخی مشکلات پیش اومد.");
    case CheckedFile::Replacement::NotMoved:
        return QStringLiteral("بنظر برنامه دسترسی کامل برای تغییرنام فایل هارا ندارد.");
    }
    return QString();
}
