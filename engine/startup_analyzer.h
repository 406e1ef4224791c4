#pragma once

#include "analysistypes.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

// The six-step analysis of the game folder, run once in the worker thread;
// each step's answer goes out by sendSignal as soon as it is known.
class Startup_Analyzer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(Startup_Analyzer)

public:
    explicit Startup_Analyzer(QString folder);
    ~Startup_Analyzer() override;

    // The RequiredSpace status for the bytes available on a usable volume.
    static int freeSpaceStatus(qint64 bytesAvailable);

signals:
    void sendSignal(SAnalyzer level, int status);
    void sendIndexes(QVector<QPair<qint8, int>> send);
    void finished();

public slots:
    void startAnalyze();

private:
    bool gameFilesExist();
    FileCheckResult checkGameFiles();
    int checkExecutable(int fileCode);
    int checkFreeSpace();
    static ConnectivityCode checkInternet();
    BackupInfo readBackupInfo();

    QString folder;
};
