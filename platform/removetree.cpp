#include "removetree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Platform {

bool removeTree(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir(path).removeRecursively();
#else
    bool removed = true;
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // isDir() follows a link; a link to a folder is still only a name here.
        if (entry.isDir() && !entry.isSymLink())
            removed = removeTree(entry.filePath()) && removed;
        else
            removed = QFile::remove(entry.filePath()) && removed;
    }
    return QDir().rmdir(path) && removed;
#endif
}

} // namespace Platform
