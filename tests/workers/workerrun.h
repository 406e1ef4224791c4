#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// One whole installation or removal, run in this thread with its pauses
// counted, and what it told.
struct WorkerRun
{
    QStringList lines;   // as describe() gives them
    int finished;
    bool failed;         // an error line came

    bool succeeded() const { return finished == 1 && !failed; }
};

WorkerRun runInstallation(const QString &folder,
                          const QVector<QPair<qint8, int>> &indexes = { { 0, 0 }, { 0, 0 } });
WorkerRun runRemoval(const QString &folder);
