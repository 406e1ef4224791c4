#include "gamepath.h"

namespace GamePath {

QString native(const QString &path)
{
#ifdef Q_OS_WIN
    return path;
#else
    QString converted = path;
    return converted.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
}

QString join(const QString &folder, const QString &relative)
{
    return native(QStringLiteral("%1\\%2").arg(folder, relative));
}

} // namespace GamePath
