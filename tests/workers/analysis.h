#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// What the folder analysis concludes about a game folder, run offline and
// without its pauses: the required-operation status and the file check result
// (empty when no indexes were sent), with the game-exists and game-build statuses
// and how often the indexes were sent.
struct Verdict
{
    int operation;
    QVector<QPair<qint8, int>> files;
    int exists;
    int support;
    int indexSignals;
};

Verdict analyse(const QString &folder);
