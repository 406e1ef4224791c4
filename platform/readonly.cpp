#include "readonly.h"

#include <QFile>

namespace Platform {

bool clearReadOnly(const QString &path)
{
#ifdef Q_OS_WIN
    return QFile::setPermissions(path, QFileDevice::ReadOther | QFileDevice::WriteOther);
#else
    if (!QFile::exists(path))
        return false;
    const QFileDevice::Permissions current = QFile::permissions(path);
    return QFile::setPermissions(path, current | QFileDevice::WriteOwner | QFileDevice::WriteUser);
#endif
}

} // namespace Platform
