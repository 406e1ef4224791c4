#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One file-system call of a traced program, reduced to what it does to the
// disk. Paths are absolute.
struct TraceEvent
{
    enum Kind {
        Write,          // data written or truncated: path
        Create,         // a name made in a folder: path
        Remove,         // a name taken from a folder: path
        Rename,         // path moved to target
        Sync,           // fsync or fdatasync of path, a file or a folder
        Output,         // what the program wrote to its standard error: text
    };
    Kind kind;
    QString path;
    QString target;
    QString text;
};

// Runs a program under strace and reads back, in order, the calls that
// succeeded. Only calls that change the disk or sync it are kept.
class SyscallTrace
{
public:
    static bool available();

    // False when strace or the program could not run; exitCode is the program's.
    bool record(const QString &program, const QStringList &arguments);

    QVector<TraceEvent> events() const { return recorded; }
    int exitCode() const { return programExit; }
    QString error() const { return problem; }

private:
    void parse(const QString &log);
    void parseCall(const QString &name, const QString &arguments, const QString &result);

    QVector<TraceEvent> recorded;
    int programExit = -1;
    QString problem;
};
