#pragma once

#include "loggerstate.h"

#include <QObject>
#include <QString>

// Removes the localization (or repairs a damaged one): puts both game files
// back from the backups of an installation, then deletes the backup folder.
class PatchedProcess final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PatchedProcess)

public:
    explicit PatchedProcess(QString folder);
    ~PatchedProcess() override;

signals:
    void progress(int value);
    void finished();
    void logger(QString msg, LoggerState state, QString detile);

public slots:
    void start();

private:
    void addProgress(int step);
    QString restoreFile(int index);

    QString folder;
    quint8 progressTotal;
};
