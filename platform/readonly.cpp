#include "readonly.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace Platform {

namespace {

#ifndef Q_OS_WIN
// Whether a symbolic link stands anywhere between folder and path, path included.
bool passesLink(const QString &path, const QString &folder)
{
    const QString inside = folder + QLatin1Char('/');
    if (!path.startsWith(inside))
        return true;
    QString step = folder;
    for (const QString &name : path.mid(inside.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        step += QLatin1Char('/') + name;
        if (QFileInfo(step).isSymLink())
            return true;
    }
    return false;
}
#endif

} // namespace

bool clearReadOnly(const QString &path, const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder)
    return QFile::setPermissions(path, QFileDevice::ReadOther | QFileDevice::WriteOther);
#else
    if (!QFileInfo::exists(path))
        return false;
    if (passesLink(path, folder))
        return true;
    const QFileDevice::Permissions current = QFile::permissions(path);
    return QFile::setPermissions(path, current | QFileDevice::WriteOwner | QFileDevice::WriteUser);
#endif
}

} // namespace Platform
