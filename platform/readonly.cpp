#include "readonly.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Platform {

bool clearReadOnly(const QString &path)
{
#ifdef Q_OS_WIN
    return QFile::setPermissions(path, QFileDevice::ReadOther | QFileDevice::WriteOther);
#else
    const QFileInfo file(path);
    // Names are made in a folder and removed from it with write and search access.
    return file.exists()
        && ::faccessat(AT_FDCWD, QFile::encodeName(file.absolutePath()).constData(), W_OK | X_OK, AT_EACCESS) == 0;
#endif
}

} // namespace Platform
