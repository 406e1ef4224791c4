#include "gamefixture.h"

#include "backupstore.h"
#include "demogame.h"
#include "gameconstants.h"
#include "gamepath.h"

#include <QDir>
#include <QFile>

GameFixture::GameFixture(const QString &folder)
    : root(folder.isEmpty() ? temporary.path() : folder)
    , previousCurrent(QDir::currentPath())
    , valid(false)
{
    root = QDir(root).absolutePath();
    QString error;
    valid = DemoGame::writeGameFolder(root, 0, 0, &error) && QDir::setCurrent(root);
    for (int i = 0; i < 2; ++i)
        originals[i] = readBytes(gamePath(i));
}

GameFixture::~GameFixture()
{
    QDir::setCurrent(previousCurrent);
}

bool GameFixture::isValid() const
{
    return valid;
}

QString GameFixture::folder() const
{
    return root;
}

QString GameFixture::gamePath(int index) const
{
    return GamePath::join(root, gameFiles[index].path);
}

QString GameFixture::backupFolder() const
{
    return BackupStore::folderPath(root);
}

QString GameFixture::backupPath(int index) const
{
    return BackupStore::backupPath(root, index);
}

QByteArray GameFixture::original(int index) const
{
    return originals[index];
}

bool GameFixture::recoverable(int index) const
{
    return inPlace(index) || inBackup(index);
}

bool GameFixture::inPlace(int index) const
{
    QFile file(gamePath(index));
    return file.open(QIODevice::ReadOnly) && file.readAll() == originals[index];
}

bool GameFixture::inBackup(int index) const
{
    QByteArray content;
    return BackupStore::load(backupPath(index), content) == BackupStore::LoadStatus::Loaded
        && content == originals[index];
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}
