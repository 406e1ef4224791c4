/*
 * Runs a program under strace with the log in a temporary file, then turns that text into a list
 * of events. The parser first joins calls that strace split over two lines and drops the failed
 * ones, then maps each remaining call to zero or more events by its name. Paths come from the
 * descriptors that strace annotates, or from quoted arguments resolved against a folder.
 */
#include "syscalltrace.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Joined with commas, this becomes strace's filter: a call missing here never reaches the log,
// even if parseCall has a branch for it.
const QStringList tracedCalls {
    QStringLiteral("open"), QStringLiteral("openat"), QStringLiteral("creat"),
    QStringLiteral("write"), QStringLiteral("writev"), QStringLiteral("pwrite64"),
    QStringLiteral("truncate"), QStringLiteral("ftruncate"),
    QStringLiteral("fsync"), QStringLiteral("fdatasync"),
    QStringLiteral("rename"), QStringLiteral("renameat"), QStringLiteral("renameat2"),
    QStringLiteral("link"), QStringLiteral("linkat"),
    QStringLiteral("unlink"), QStringLiteral("unlinkat"), QStringLiteral("rmdir"),
    QStringLiteral("mkdir"), QStringLiteral("mkdirat"),
};

// "PID name(arguments) = result", the result with the path of a returned descriptor.
const QRegularExpression callLine(QStringLiteral("^(\\d+) +(\\w+)\\((.*)\\) += (-?\\d+)(?:<([^>]*)>)?"));
// When calls of several threads overlap, strace prints the start and the end of a call on separate
// lines; the PID captured from both ties them together.
const QRegularExpression unfinishedLine(QStringLiteral("^(\\d+) +(.*) <unfinished \\.\\.\\.>$"));
const QRegularExpression resumedLine(QStringLiteral("^(\\d+) +<\\.\\.\\. \\w+ resumed>(.*)$"));
// A descriptor as strace -y prints it: "7</path>" or "AT_FDCWD</path>".
const QRegularExpression descriptor(QStringLiteral("^(?:\\d+|AT_FDCWD)<([^>]*)>"));
// A backslash takes the next character with it, so an escaped quote inside a string does not end
// the match.
const QRegularExpression quoted(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));

QStringList quotedArguments(const QString &arguments)
{
    QStringList strings;
    auto matches = quoted.globalMatch(arguments);
    while (matches.hasNext())
        strings << matches.next().captured(1);
    return strings;
}

// Empty when the text does not start with an annotated descriptor.
QString descriptorPath(const QString &argument)
{
    return descriptor.match(argument.trimmed()).captured(1);
}

// The descriptor before each path argument, for the *at calls.
QStringList descriptorArguments(const QString &arguments)
{
    QStringList paths;
    for (const QString &argument : arguments.split(QStringLiteral(", "))) {
        const QString path = descriptorPath(argument);
        // An AT_FDCWD without a path still adds an empty entry, which keeps this list in step with
        // the quoted paths. For AT_FDCWD</g>, "a", 7</h>, "b" the folders are /g and /h, at the
        // same indexes as a and b.
        if (!path.isEmpty() || argument.startsWith(QLatin1String("AT_FDCWD")))
            paths << path;
    }
    return paths;
}

// Cleaning gives a file one spelling, as later comparisons are by string: folder /g with ../h/f
// becomes /h/f.
QString resolved(const QString &folder, const QString &path)
{
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : folder + QLatin1Char('/') + path);
}

QString unescaped(const QString &text)
{
    QString plain = text;
    return plain.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

} // namespace

bool SyscallTrace::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty();
}

bool SyscallTrace::record(const QString &program, const QStringList &arguments)
{
    recorded.clear();
    // The folder and the log in it are deleted when this goes out of scope, so the log has to be
    // parsed before returning.
    QTemporaryDir scratch;
    const QString logPath = scratch.filePath(QStringLiteral("trace.log"));
    QProcess strace;
    strace.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    // The patterns above depend on these options: -f follows children and starts each line with a
    // PID, and -y adds the path to each descriptor. With -s 64, longer written data is cut, which
    // also limits the text of an Output event.
    strace.start(QStringLiteral("strace"),
                 QStringList { QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"),
                               QStringLiteral("-s"), QStringLiteral("64"), QStringLiteral("-e"),
                               QStringLiteral("signal=none"), QStringLiteral("-e"),
                               QStringLiteral("trace=") + tracedCalls.join(QLatin1Char(',')),
                               QStringLiteral("-o"), logPath, program }
                     + arguments);
    // The limit is two minutes. A failure here leaves programExit as it was, -1 on a fresh object.
    if (!strace.waitForFinished(120000) || strace.exitStatus() != QProcess::NormalExit) {
        problem = QStringLiteral("strace did not finish: ") + strace.errorString();
        return false;
    }
    // strace exits with the status of the program it traced.
    programExit = strace.exitCode();
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("no trace written");
        return false;
    }
    parse(QString::fromUtf8(log.readAll()));
    return true;
}

void SyscallTrace::parse(const QString &log)
{
    // Keyed by PID, since a thread can be inside only one call at a time.
    QHash<QString, QString> unfinished;
    for (QString line : log.split(QLatin1Char('\n'))) {
        const auto cut = unfinishedLine.match(line);
        if (cut.hasMatch()) {
            unfinished.insert(cut.captured(1), cut.captured(2));
            continue;
        }
        // "12 fsync(7</g/f> <unfinished ...>" and "12 <... fsync resumed>) = 0" join to "12
        // fsync(7</g/f>) = 0". The event takes its place in the order from the second line, when
        // the call had finished.
        const auto resumed = resumedLine.match(line);
        if (resumed.hasMatch())
            line = resumed.captured(1) + QLatin1Char(' ') + unfinished.take(resumed.captured(1)) + resumed.captured(2);
        // A negative result means the call failed and changed nothing, so it gives no event. Lines
        // of another shape, such as the empty last one, are passed over.
        const auto call = callLine.match(line);
        if (call.hasMatch() && call.captured(4).toLongLong() >= 0)
            parseCall(call.captured(2), call.captured(3), call.captured(5));
    }
}

void SyscallTrace::parseCall(const QString &name, const QString &arguments, const QString &result)
{
    const QStringList strings = quotedArguments(arguments);
    const QStringList folders = descriptorArguments(arguments);
    // The pattern is anchored at the start, so the whole argument text can be passed: 7</g/f>,
    // "ab", 2 gives /g/f.
    const QString first = descriptorPath(arguments);
    // The path argument of an *at call is relative to the descriptor before it.
    auto path = [&](int index) {
        // Calls without descriptors, such as plain rename, find no entry here and resolve against
        // this process's current folder, the one the traced program starts in.
        const QString folder = folders.value(index);
        return resolved(folder.isEmpty() ? QDir::currentPath() : folder, strings.value(index));
    };
    auto add = [this](TraceEvent::Kind kind, const QString &path, const QString &target = QString()) {
        recorded.append({ kind, path, target, QString() });
    };

    if (name == QLatin1String("open") || name == QLatin1String("openat") || name == QLatin1String("creat")) {
        // O_CREAT counts as a creation even if the file already existed, and as a write too. The
        // path is taken from the returned descriptor, so it needs no resolving.
        const bool creating = name == QLatin1String("creat") || arguments.contains(QLatin1String("O_CREAT"));
        if (creating)
            add(TraceEvent::Create, result);
        if (creating || arguments.contains(QLatin1String("O_TRUNC")))
            add(TraceEvent::Write, result);
    } else if (name.startsWith(QLatin1String("write")) || name == QLatin1String("pwrite64")) {
        // Descriptor 2 is standard error; its text becomes an Output event in sequence with the
        // disk calls.
        if (arguments.startsWith(QLatin1String("2<")))
            recorded.append({ TraceEvent::Output, QString(), QString(), unescaped(strings.value(0)) });
        else
            add(TraceEvent::Write, first);
    } else if (name == QLatin1String("ftruncate")) {
        add(TraceEvent::Write, first);
    } else if (name == QLatin1String("truncate")) {
        add(TraceEvent::Write, path(0));
    } else if (name == QLatin1String("fsync") || name == QLatin1String("fdatasync")) {
        add(TraceEvent::Sync, first);
    } else if (name.startsWith(QLatin1String("rename"))) {
        add(TraceEvent::Rename, path(0), path(1));
    } else if (name.startsWith(QLatin1String("link"))) {
        // The source's sync state is not looked up, so the new name counts as unsynced until it is
        // synced itself.
        add(TraceEvent::Create, path(1));
        add(TraceEvent::Write, path(1));
    } else if (name.startsWith(QLatin1String("unlink")) || name == QLatin1String("rmdir")) {
        add(TraceEvent::Remove, path(0));
    } else if (name.startsWith(QLatin1String("mkdir"))) {
        add(TraceEvent::Create, path(0));
    }
}
