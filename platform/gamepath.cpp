#include "gamepath.h"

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
    return QStringLiteral("%1/%2").arg(folder, native(relative));
#endif
}

} // namespace GamePath
