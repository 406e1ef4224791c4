#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// What the folder analysis concludes about a game folder, run offline and
// without its pauses: the required-operation status and the file check result.
struct Verdict
{
    int operation;
    QVector<QPair<qint8, int>> files;
};

Verdict analyse(const QString &folder);
