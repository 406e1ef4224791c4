#pragma once

#include "workerrecorder.h"

#include <QString>
#include <QStringList>

// One log line as "state message" or "state message | reason", so a whole run
// compares in one go.
QString success(const QString &msg);
QString failure(const QString &msg, const QString &detile = QString());
QStringList describe(const QVector<LogLine> &lines);

// What the backup folder holds: "none", "file" when a file has its name,
// otherwise its entries, comma-joined and sorted.
QString backupContent(const QString &backupFolder);
// backupContent() of the backup folder a whole installation leaves.
QString installedBackup();
