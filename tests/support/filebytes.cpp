/*
 * Reads, writes and lists whole files for tests, so that a folder's content can be compared as one
 * map from path to bytes.
 */
#include "filebytes.h"

#include "demogame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file and an empty one give the same result, so a test that must tell them
    // apart has to check that the file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    // The generator's own writer, so a fixture file is written as the demo game's are.
    return DemoGame::writeFile(path, bytes, nullptr);
}

QFileInfoList entriesBelow(const QString &folder)
{
    QFileInfoList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << it.fileInfo();
    }
    return entries;
}

QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    // QMap sorts by path, so two folders with the same content compare equal whatever order the
    // iterator meets their entries in.
    QMap<QString, QByteArray> entries;
    const QDir root(folder);
    for (const QFileInfo &info : entriesBelow(folder)) {
        QFile file(info.filePath());
        // The key is relative: /tmp/a/x/y below /tmp/a is stored as x/y, so copies in two places
        // compare equal.
        entries.insert(root.relativeFilePath(info.filePath()),
                       info.isDir() || !file.open(QIODevice::ReadOnly) ? QByteArray("<dir>") : file.readAll());
    }
    return entries;
}
