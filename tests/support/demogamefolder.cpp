/*
 * Writes a generated game folder on construction and offers tests the means to alter it and to
 * take a snapshot of it. The root is fixed once, as an absolute path, so later changes of the
 * current directory do not move it, and file access goes through filePath().
 */
#include "demogamefolder.h"

#include "demogame.h"
#include "filebytes.h"
#include "gamebinaries.h"
#include "gameconstants.h"
#include "gamepath.h"
#include "jsoninfoclass.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// An empty folder name stands for the temporary directory in the constructor this delegates to.
DemoGameFolder::DemoGameFolder(int build, int exeVariant)
    : DemoGameFolder(QString(), build, exeVariant)
{
}

DemoGameFolder::DemoGameFolder(const QString &folder, int build, int exeVariant)
    : root(QDir(folder.isEmpty() ? temporary.path() : folder).absolutePath())
{
    // An empty path would be the current directory.
    written = (!folder.isEmpty() || temporary.isValid()) && DemoGame::writeGameFolder(root, build, exeVariant, nullptr);
}

bool DemoGameFolder::isValid() const
{
    return written;
}

QString DemoGameFolder::path() const
{
    return root;
}

QString DemoGameFolder::filePath(const QString &relative) const
{
    return GamePath::join(path(), relative);
}

bool DemoGameFolder::writeFile(const QString &relative, const QByteArray &content)
{
    return writeBytes(filePath(relative), content);
}

bool DemoGameFolder::removeFile(const QString &relative)
{
    return QFile::remove(filePath(relative));
}

bool DemoGameFolder::writePatchedFont()
{
    return writeFile(gameFiles[0].path, GameBinaries::replacementFont());
}

bool DemoGameFolder::writeInformationFile(const QString &dynamicDigest)
{
    // mkpath() also succeeds when the folder is already there, so the file can be written again
    // with another digest.
    if (!QDir().mkpath(filePath(QStringLiteral("Velmor_Backup"))))
        return false;
    JsonInfoClass info(filePath(QStringLiteral("Velmor_Backup\\Velmor-Information.json")), nullptr);
    info.setInstallerInfo(1.4, 1.15, gameTitle);
    info.setFiles({ { QStringLiteral("STATIC"), QStringLiteral("stand-in filler") },
                    { QStringLiteral("DYNAMIC"), dynamicDigest } });
    return info.save();
}

QStringList DemoGameFolder::listing() const
{
    QStringList entries;
    for (const QFileInfo &info : entriesBelow(path())) {
        // Directories get an empty digest. For files, the digest reveals changed bytes even if
        // size and time agree, and the time can reveal a rewrite with equal bytes.
        const QByteArray digest =
            info.isFile() ? QCryptographicHash::hash(readBytes(info.filePath()), QCryptographicHash::Md5).toHex() : QByteArray();
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch())
                       .arg(QString::fromLatin1(digest));
    }
    // Sorted so that two listings can be compared whatever order the entries were found in.
    entries.sort();
    return entries;
}
