#pragma once

#include <QByteArray>
#include <QFileInfoList>
#include <QMap>
#include <QString>

// Whole files as bytes, for tests that set up or check a folder.

// Empty when the file cannot be read.
QByteArray readBytes(const QString &path);
// Creates the missing folders on the way; false unless every byte was written.
bool writeBytes(const QString &path, const QByteArray &bytes);

// Every file and folder below folder, hidden and system ones too.
QFileInfoList entriesBelow(const QString &folder);
// Every file below a folder with its content, and every folder as "<dir>", by relative path.
QMap<QString, QByteArray> folderBytes(const QString &folder);
