#include "readonly.h"

#include <QFile>
#include <QFileInfo>

namespace Platform {

bool clearReadOnly(const QString &path)
{
#ifdef Q_OS_WIN
    return QFile::setPermissions(path, QFileDevice::ReadOther | QFileDevice::WriteOther);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // A link is removed or replaced, never written through: its target,
    // maybe a deploying tool's copy outside the game folder, keeps its mode.
    if (info.isSymLink())
        return true;
    const QFileDevice::Permissions current = QFile::permissions(path);
    return QFile::setPermissions(path, current | QFileDevice::WriteOwner | QFileDevice::WriteUser);
#endif
}

} // namespace Platform
