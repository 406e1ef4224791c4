/*
 * Checks the game folder and turns each finding into a status number sent by signal. startAnalyze
 * drives the other methods in a fixed order: the presence of the game files decides whether
 * digests are computed, and the digest result feeds both the support status and the operation.
 * Free space, elevation and connectivity are checked whatever the earlier steps found. The digest
 * check first asks GamePath::reaches whether the stored folder can still be used.
 */
#include "startup_analyzer.h"

#include "backupstore.h"
#include "filefunctions.h"
#include "gameconstants.h"
#include "jsoninfoclass.h"

#include "elevation.h"
#include "gamepath.h"
#include "connectivity.h"
#include "pause.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

namespace {

constexpr int stepPause = 1000;
constexpr qint64 bytesPerMegabyte = 1000000;

} // namespace

Startup_Analyzer::Startup_Analyzer(QString folder)
    : QObject(nullptr)
    , folder(std::move(folder))
{
}

Startup_Analyzer::~Startup_Analyzer() = default;

void Startup_Analyzer::startAnalyze()
{
    const bool present = gameFilesExist();
    emit sendSignal(GameExist, present ? 1 : 0);
    Platform::pause(stepPause);

    // These values stand when a game file is absent: nothing is hashed, yet both steps are still
    // reported, only without the pause that otherwise follows each.
    int buildStatus = supportStatus(SupportSkipped, 0);
    int operation = CheckSkipped;
    if (present) {
        const FileCheckResult result = checkGameFiles();
        operation = result.code;
        // An unreadable result carries an empty files vector, so no indexes are sent and the
        // executable is not looked at.
        if (result.code == CheckUnreadable) {
            buildStatus = supportStatus(SupportUnreadable, 0);
        } else {
            buildStatus = checkExecutable(result.code);
            emit sendIndexes(result.files);
        }
    }

    emit sendSignal(SupportGame, buildStatus);
    if (present)
        Platform::pause(stepPause);
    emit sendSignal(DetectOperation, operation);
    if (operation != CheckSkipped)
        Platform::pause(stepPause);

    emit sendSignal(RequiredSpace, checkFreeSpace());
    Platform::pause(stepPause);
    emit sendSignal(InstallerPermission, Platform::isElevated() ? 1 : 0);
    Platform::pause(stepPause);
    emit sendSignal(InstallerUpdate, checkInternet());
    Platform::pause(stepPause);
    emit finished();
}

// Returns 0 for enough room, otherwise the free megabytes negated, not the missing ones: with
// 57,900,000 bytes free and more required, the division drops the fraction and the result is -57.
int Startup_Analyzer::freeSpaceStatus(qint64 bytesAvailable)
{
    if (bytesAvailable >= requiredFreeBytes)
        return 0;
    // Below 2 MB the whole megabytes would read as 0 (enough room) or -1
    // (unusable volume), so such a volume reports the smallest shortage, -2.
    const qint64 megabytes = bytesAvailable / bytesPerMegabyte;
    return megabytes < 2 ? -2 : int(-megabytes);
}

bool Startup_Analyzer::gameFilesExist()
{
    // A folder path that leads elsewhere is not looked in: the files are
    // looked for where the program runs, and then found unreadable.
    const bool reached = GamePath::reaches(folder);
    bool all = true;
    for (const GameFileEntry &entry : gameFiles)
        all = QFile::exists(reached ? GamePath::join(folder, entry.path) : GamePath::native(entry.path)) && all;
    return all;
}

// Every file is hashed before the first is classified, so one unreadable file ends the check
// without a partial result. The files vector follows the order of gameFiles; each pair holds the
// state and the position of the matching digest in its list, or 0 where no position applies.
FileCheckResult Startup_Analyzer::checkGameFiles()
{
    if (!GamePath::reaches(folder))
        return { CheckUnreadable, {} };
    QVector<QString> digests;
    for (const GameFileEntry &entry : gameFiles) {
        const QString digest = fileMd5(GamePath::join(folder, entry.path));
        if (digest.isEmpty())
            return { CheckUnreadable, {} };
        digests.append(digest);
    }

    const BackupInfo stored = readBackupInfo();
    FileCheckResult result { AllUnpatched, QVector<QPair<qint8, int>>(int(gameFiles.size()), qMakePair(qint8(0), 0)) };
    int counts[3] = { 0, 0, 0 };
    for (int i = 0; i < int(gameFiles.size()); ++i) {
        const GameFileEntry &entry = gameFiles[i];
        const QString &digest = digests.at(i);
        QPair<qint8, int> state(FileUnknown, 0);
        // DYNAMIC means that the patched digests come from the backup information instead of the
        // list. Without that information the file cannot be recognised as patched and goes on to
        // the unpatched test.
        if (entry.patchedDigests.contains(QStringLiteral("DYNAMIC"))) {
            if (stored.hasDigests && stored.dynamicDigests.contains(digest))
                state = qMakePair(qint8(FilePatched), 0);
        } else if (entry.patchedDigests.contains(digest)) {
            state = qMakePair(qint8(FilePatched), entry.patchedDigests.indexOf(digest));
        }
        if (state.first != FilePatched) {
            // SKIP accepts whatever digest is left as unpatched, so such a file never ends as
            // FileUnknown. The patched test has to come first, or SKIP would claim patched files
            // too.
            if (entry.unpatchedDigests.contains(QStringLiteral("SKIP")))
                state = qMakePair(qint8(FileUnpatched), 0);
            else if (entry.unpatchedDigests.contains(digest))
                state = qMakePair(qint8(FileUnpatched), entry.unpatchedDigests.indexOf(digest));
        }
        // The state doubles as an array index, so the file states must stay within 0 to 2.
        ++counts[state.first];
        result.files[i] = state;
    }

    const int total = int(gameFiles.size());
    // The final branch takes the mixes that contain a patched file: with two files, patched plus
    // unpatched and patched plus unknown both give PartlyPatched, while unpatched plus unknown is
    // caught just before it.
    if (counts[FileUnpatched] == total)
        result.code = AllUnpatched;
    else if (counts[FilePatched] == total)
        result.code = AllPatched;
    else if (counts[FileUnknown] == total)
        result.code = AllUnknown;
    else if (counts[FileUnpatched] > 0 && counts[FileUnknown] > 0 && counts[FilePatched] == 0)
        result.code = UnpatchedAndUnknown;
    else
        result.code = PartlyPatched;
    return result;
}

int Startup_Analyzer::checkExecutable(int fileCode)
{
    int exe = ExeMissing;
    // The bare name resolves against the current directory, not the folder.
    if (QFile::exists(gameExeName)) {
        const QString digest = fileMd5(GamePath::join(folder, gameExeName));
        exe = gameExeDigests.contains(digest) ? ExeSupported : ExeUnknown;
    }
    return supportStatus(fileCode, exe);
}

int Startup_Analyzer::checkFreeSpace()
{
    const QStorageInfo storage(folder);
    // A read-only volume is unusable however much room it has. freeSpaceStatus never returns -1,
    // so this answer cannot be confused with a shortage.
    if (!storage.isValid() || !storage.isReady() || storage.isReadOnly())
        return -1;
    return freeSpaceStatus(storage.bytesAvailable());
}

ConnectivityCode Startup_Analyzer::checkInternet()
{
    return Platform::checkConnectivity();
}

// A missing folder, a missing file and an empty entry list all give hasDigests false, so the
// caller has one case to handle.
BackupInfo Startup_Analyzer::readBackupInfo()
{
    if (!QDir(BackupStore::folderPath(folder)).exists())
        return { false, {} };
    const QString path = BackupStore::informationPath(folder);
    if (!QFile::exists(path))
        return { false, {} };
    JsonInfoClass info(path, this);
    const QVector<QString> entries = info.read().dynamicEntries;
    return { !entries.isEmpty(), entries };
}
