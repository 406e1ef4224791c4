/*
 * Runs a program through setpriv under another uid and gid, either in a process the caller set up
 * or from start to end with its output collected.
 */
#include "unprivileged.h"

namespace {

// setpriv refuses to change the gid unless told what to do with the supplementary groups, so an
// empty list needs an option too. Groups 1000 and 1001 become --groups=1000,1001.
QString groupsOption(const QList<uint> &groups)
{
    if (groups.isEmpty())
        return QStringLiteral("--clear-groups");
    QStringList ids;
    for (uint group : groups)
        ids << QString::number(group);
    return QStringLiteral("--groups=") + ids.join(QLatin1Char(','));
}

} // namespace

UnprivilegedRun runUnprivileged(const QString &program, const QStringList &arguments,
                                QProcess::ProcessChannelMode channels, const QList<uint> &groups, uint account)
{
    QProcess child;
    child.setProcessChannelMode(channels);
    startUnprivileged(child, program, arguments, groups, account);
    // This is also false when setpriv could not be started; the error string then tells the
    // reason.
    if (!child.waitForFinished(60000)) {
        child.kill();
        // Waits for the killed process to be gone before child is destroyed.
        child.waitForFinished();
        return { -1, QStringLiteral("did not end within a minute: ") + child.errorString() };
    }
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    // After a crash exitCode() has no meaning, so -1 takes its place.
    return { child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, output };
}

void startUnprivileged(QProcess &child, const QString &program, const QStringList &arguments,
                       const QList<uint> &groups, uint account)
{
    // The options come before the program, because setpriv hands on everything after it.
    child.start(QStringLiteral("setpriv"),
                QStringList { QStringLiteral("--reuid=%1").arg(account),
                              QStringLiteral("--regid=%1").arg(account), groupsOption(groups), program }
                    + arguments);
}
