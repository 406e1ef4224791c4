/*
 * Pairs a demo game on disk with an in-memory copy of its two files, against which later checks
 * compare. The copy is taken at construction and renewed when a test changes a file through the
 * fixture, so those changes count as original while any others show up as differences.
 */
#include "gamefixture.h"

#include "backupstore.h"
#include "filebytes.h"
#include "gameconstants.h"

#include <QFile>
#include <QFileInfo>

// The members depend on their declaration order: current and originals both use game, which must
// be built first.
GameFixture::GameFixture(const QString &folder)
    : game(folder)
    , current(game.path())
    , originals { readBytes(gamePath(0)), readBytes(gamePath(1)) }
{
}

bool GameFixture::isValid() const
{
    return game.isValid() && current.isValid();
}

QString GameFixture::folder() const
{
    return game.path();
}

QString GameFixture::gamePath(int index) const
{
    return game.filePath(gameFiles[index].path);
}

QString GameFixture::backupFolder() const
{
    return BackupStore::folderPath(folder());
}

QString GameFixture::backupPath(int index) const
{
    return BackupStore::backupPath(folder(), index);
}

QByteArray GameFixture::original(int index) const
{
    return originals[index];
}

bool GameFixture::resizeOriginal(int index, qint64 size)
{
    if (!QFile::resize(gamePath(index), size))
        return false;
    originals[index] = readBytes(gamePath(index));
    return originals[index].size() == size;
}

bool GameFixture::replaceOriginal(int index, const QByteArray &bytes)
{
    originals[index] = bytes;
    return writeBytes(gamePath(index), bytes);
}

bool GameFixture::recoverable(int index) const
{
    return inPlace(index) || inBackup(index);
}

bool GameFixture::inPlace(int index) const
{
    // readBytes cannot tell a missing file from an empty one.
    return QFileInfo(gamePath(index)).isFile() && readBytes(gamePath(index)) == originals[index];
}

bool GameFixture::inBackup(int index) const
{
    QByteArray content;
    // The status counts too, since empty content alone would match an empty original.
    return BackupStore::load(backupPath(index), content) == BackupStore::LoadStatus::Loaded
        && content == originals[index];
}
