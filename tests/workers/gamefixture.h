#pragma once

#include "currentdirectory.h"
#include "demogamefolder.h"

#include <QByteArray>
#include <QString>

#include <array>

// A demo game folder in a temporary directory (or one the test mounted), the
// original bytes of both game files, and the working directory switched to it
// for as long as the fixture lives.
class GameFixture
{
public:
    // Writes the demo game into folder, or into a new temporary directory.
    explicit GameFixture(const QString &folder = QString());

    bool isValid() const;
    QString folder() const;
    QString gamePath(int index) const;
    QString backupFolder() const;
    QString backupPath(int index) const;
    QByteArray original(int index) const;
    // Cuts the game file to size bytes, or extends it sparsely with zeros;
    // what it then holds counts as its original.
    bool resizeOriginal(int index, qint64 size);
    // Writes bytes into the game file as its original.
    bool replaceOriginal(int index, const QByteArray &bytes);

    // The original bytes are in place, or in a backup that unpacks to them.
    bool recoverable(int index) const;
    bool inPlace(int index) const;
    bool inBackup(int index) const;

private:
    DemoGameFolder game;
    CurrentDirectory current;
    std::array<QByteArray, 2> originals;
};
