/*
 * Builds paths below the game folder and tells whether that folder's name still leads to the
 * current directory.
 */
#include "gamepath.h"

#ifndef Q_OS_WIN
#include <QFile>

#include <sys/stat.h>
#endif

namespace GamePath {

QString native(const QString &relative)
{
#ifdef Q_OS_WIN
    return relative;
#else
    QString converted = relative;
    return converted.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
}

QString join(const QString &folder, const QString &relative)
{
#ifdef Q_OS_WIN
    return QStringLiteral("%1\\%2").arg(folder, relative);
#else
    // One arg call fills both places, so a "%2" inside the folder's name is not taken for a
    // placeholder.
    return QStringLiteral("%1/%2").arg(folder, native(relative));
#endif
}

bool reaches(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder)
    return true;
#else
    // Device and inode together identify a folder, so a link to it also counts; a failed stat
    // counts as not reached.
    struct stat named;
    struct stat current;
    return !folder.isEmpty() && ::stat(QFile::encodeName(folder).constData(), &named) == 0
        && ::stat(".", &current) == 0 && named.st_dev == current.st_dev && named.st_ino == current.st_ino;
#endif
}

} // namespace GamePath
