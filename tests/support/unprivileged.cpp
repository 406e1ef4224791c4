#include "unprivileged.h"

UnprivilegedRun runUnprivileged(const QString &program, const QStringList &arguments,
                                QProcess::ProcessChannelMode channels)
{
    QProcess child;
    child.setProcessChannelMode(channels);
    startUnprivileged(child, program, arguments);
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return { -1, QStringLiteral("did not end within a minute: ") + child.errorString() };
    }
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    return { child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, output };
}

void startUnprivileged(QProcess &child, const QString &program, const QStringList &arguments)
{
    child.start(QStringLiteral("setpriv"),
                QStringList { QStringLiteral("--reuid=%1").arg(unprivilegedUser),
                              QStringLiteral("--regid=%1").arg(unprivilegedUser), QStringLiteral("--clear-groups"),
                              program }
                    + arguments);
}
