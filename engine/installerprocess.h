#pragma once

#include "checkedfile.h"
#include "linemerge.h"
#include "loggerstate.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

class QFile;

// Installs the localization: backup folder with a notice, a compressed backup
// of each game file, then the replaced and the merged game file and the
// information file; a failed patch puts the game files back from the backups.
class InstallerProcess final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(InstallerProcess)

public:
    InstallerProcess(QString folder, QVector<QPair<qint8, int>> indexes);
    ~InstallerProcess() override;

signals:
    void progress(int value);
    void finished();
    void logger(QString msg, LoggerState state, QString detile);

public slots:
    void start();

private:
    void addProgress(int step);
    int createBackupFolder();
    bool backupFiles();
    bool writeBackup(QFile &source, QFile &backup);
    int patchFiles();
    int patchFile(int index, QPair<QString, QString> &record);
    bool writeInformation(const QVector<QPair<QString, QString>> &records);
    void reportPatchFailure(int index, int code);
    MergeResult mergeTextFile(int fileIndex);
    bool restoreFiles(int lastIndex);
    bool restoreFile(int index);
    bool removeBackupFolder();
    // What the installer makes in the game folder belongs to the folder's
    // owner and opens to the accounts the folder does.
    bool likeGameFolder(const QString &path, CheckedFile::Access access);

    quint8 progressTotal;
    int compressionLevel;
    QVector<QPair<qint8, int>> indexes;
    QString folder;
};
