/*
 * Renders expected and recorded log lines through one formatter, so equal entries give equal
 * strings, and describes a backup folder as text in the same comparable way.
 */
#include "expectedlines.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString line(LoggerState state, const QString &msg, const QString &detile)
{
    QString text = QString::number(int(state)) + QLatin1Char(' ') + msg;
    if (!detile.isEmpty())
        text += QStringLiteral(" | ") + detile;
    return text;
}

} // namespace

QString success(const QString &msg)
{
    return line(LogSuccess, msg, QString());
}

QString failure(const QString &msg, const QString &detile)
{
    return line(LogError, msg, detile);
}

QStringList describe(const QVector<LogLine> &lines)
{
    QStringList result;
    for (const LogLine &entry : lines)
        result << line(entry.state, entry.msg, entry.detile);
    return result;
}

QString backupContent(const QString &backupFolder)
{
    const QFileInfo info(backupFolder);
    // exists() follows links, so a dangling link also counts as "none".
    if (!info.exists())
        return QStringLiteral("none");
    if (!info.isDir())
        return QStringLiteral("file");
    // System makes FIFOs and dangling links show up too.
    QStringList entries = QDir(backupFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The order is by character code: "Velmor" comes before "dont".
    entries.sort();
    return entries.join(QLatin1Char(','));
}

QString installedBackup()
{
    return QStringLiteral("BACKUP-0.kx,BACKUP-1.kx,Velmor-Information.json,dont_touch_anything.txt");
}
