#include "analysisprinter.h"

#include "gameconstants.h"

#include <QStringList>

namespace {

const char *const stepNames[] = {
    "Game files present", "Game build supported", "Required operation",
    "Free space", "Elevated", "Internet connection",
};

} // namespace

AnalysisPrinter::AnalysisPrinter(QObject *parent)
    : QObject(parent)
    , out(stdout)
{
}

void AnalysisPrinter::printStep(SAnalyzer level, int status)
{
    out << int(level) + 1 << ". " << stepNames[level] << ": " << describe(level, status)
        << " [status " << status << "]\n";
    out.flush();
}

void AnalysisPrinter::printIndexes(QVector<QPair<qint8, int>> send)
{
    static const char *const states[] = { "unpatched", "patched", "not recognised" };
    QStringList files;
    for (int i = 0; i < send.size() && i < int(gameFiles.size()); ++i)
        files << QStringLiteral("%1 %2 (build %3)")
                     .arg(gameFiles[i].path, QLatin1String(states[send.at(i).first]))
                     .arg(send.at(i).second);
    out << "   file check: " << files.join(QStringLiteral(", ")) << '\n';
    out.flush();
}

QString AnalysisPrinter::describe(SAnalyzer level, int status)
{
    switch (level) {
    case GameExist:
        return status == 1 ? QStringLiteral("yes") : QStringLiteral("no");
    case SupportGame:
        return buildStatus(status);
    case DetectOperation:
        return fileCheck(status);
    case RequiredSpace:
        return spaceStatus(status);
    case InstallerPermission:
        return status == 1 ? QStringLiteral("yes") : QStringLiteral("no");
    case InstallerUpdate: {
        static const char *const answers[] = { "connected to the internet", "not connected", "local network only", "the check failed" };
        return QLatin1String(status >= 0 && status < 4 ? answers[status] : "?");
    }
    }
    return QStringLiteral("?");
}

QString AnalysisPrinter::fileCheck(int code)
{
    switch (code) {
    case CheckSkipped: return QStringLiteral("skipped, the game files are missing");
    case CheckUnreadable: return QStringLiteral("a game file cannot be read");
    case AllUnpatched: return QStringLiteral("install (all game files unpatched)");
    case AllPatched: return QStringLiteral("remove (the localization is installed)");
    case AllUnknown: return QStringLiteral("forced install (no game file recognised)");
    case UnpatchedAndUnknown: return QStringLiteral("forced install (unpatched and unrecognised files)");
    case PartlyPatched: return QStringLiteral("repair (a partial or damaged installation)");
    }
    return QStringLiteral("?");
}

QString AnalysisPrinter::buildStatus(int status)
{
    const int outcome = supportOutcome(status);
    if (outcome == SupportSkipped)
        return QStringLiteral("skipped, the game files are missing");
    if (outcome == SupportUnreadable)
        return QStringLiteral("a game file cannot be read");
    static const char *const exe[] = { "executable missing", "executable not a supported build", "supported executable" };
    const int exeCode = supportExeCheck(status);
    return QStringLiteral("%1; files: %2").arg(QLatin1String(exeCode < 3 ? exe[exeCode] : "?"), fileCheck(outcome));
}

QString AnalysisPrinter::spaceStatus(int status)
{
    if (status == 0)
        return QStringLiteral("enough (30 MB needed)");
    if (status == -1)
        return QStringLiteral("the volume is not usable (invalid, not ready or read-only)");
    return QStringLiteral("not enough: %1 MB free, 30 MB needed").arg(-status);
}
