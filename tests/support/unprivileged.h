#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// A program run as the unprivileged user 65534 (nobody), as a player without
// root would run it: under root the tests could not see what a mode keeps a
// player from doing. Its only group is its uid, unless groups names the
// supplementary ones it has besides (the members of a shared folder's group).
// account picks another uid, for a second player of a shared folder.
constexpr uint unprivilegedUser = 65534;
constexpr uint secondUser = 65533;

struct UnprivilegedRun
{
    int exitCode;     // -1 when it crashed or had to be killed after a minute
    QString output;   // what it wrote on the channels read
};

// channels: QProcess::MergedChannels for both, ForwardedErrorChannel for
// standard output alone.
UnprivilegedRun runUnprivileged(const QString &program, const QStringList &arguments,
                                QProcess::ProcessChannelMode channels, const QList<uint> &groups = {},
                                uint account = unprivilegedUser);

// Starts program as that user in child, with the environment, working
// directory and channels the caller set on child. setpriv execs the program,
// so child's process id and exit are the program's.
void startUnprivileged(QProcess &child, const QString &program, const QStringList &arguments,
                       const QList<uint> &groups = {}, uint account = unprivilegedUser);
