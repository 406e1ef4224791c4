#include "demogamefolder.h"

#include "demogame.h"
#include "gamebinaries.h"
#include "gameconstants.h"
#include "gamepath.h"
#include "jsoninfoclass.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

DemoGameFolder::DemoGameFolder(int build, int exeVariant)
{
    written = dir.isValid() && DemoGame::writeGameFolder(path(), build, exeVariant, nullptr);
}

bool DemoGameFolder::isValid() const
{
    return written;
}

QString DemoGameFolder::path() const
{
    return QDir(dir.path()).absolutePath();
}

QString DemoGameFolder::filePath(const QString &relative) const
{
    return GamePath::join(path(), relative);
}

bool DemoGameFolder::writeFile(const QString &relative, const QByteArray &content)
{
    return DemoGame::writeFile(filePath(relative), content, nullptr);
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
    QDirIterator it(path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray digest;
        QFile file(info.filePath());
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch())
                       .arg(QString::fromLatin1(digest));
    }
    entries.sort();
    return entries;
}
