// workers-bench [runs]: analysis, installation and removal of a demo game with
// the pauses off, beside md5sum and gzip -9 on the same files, and what the
// workers' syncs cost (the same runs again under eatmydata, fsync a no-op).
#include "backupstore.h"
#include "demogame.h"
#include "gameconstants.h"
#include "gamepath.h"
#include "installerprocess.h"
#include "networkanswer.h"
#include "patchedprocess.h"
#include "pause.h"
#include "startup_analyzer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>

namespace {

// The cost of one run of one phase; peakKb is -1 when the kernel's figure cannot be read.
struct Sample
{
    double wall;   // seconds
    double cpu;
    qint64 peakKb;
};

struct Phase
{
    const char *name;
    std::vector<Sample> samples;
};

// Counts all threads of this process but not its children, so the CPU column for md5sum and gzip
// shows little more than the cost of launching them.
double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The field includes its colon: for "VmHWM:" the line "VmHWM:   12345 kB" is cut to "12345 kB" and
// gives 12345. Returns -1 if the file or the field is missing.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Writing 5 to clear_refs resets the peak resident size, so each phase gets its
// own; malloc_trim first hands back what the phase before freed.
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

Sample measure(const std::function<void()> &work)
{
    resetPeak();
    QElapsedTimer timer;
    const double cpuStart = cpuSeconds();
    timer.start();
    work();
    // Braced initialisers are evaluated left to right, so the wall clock is read before the status
    // file is opened and parsed.
    return { double(timer.nsecsElapsed()) / 1e9, cpuSeconds() - cpuStart, statusKb("VmHWM:") };
}

// Takes a copy because it sorts. An even count gives the upper middle value: 1, 2, 3, 4 yields
// index 2, which is 3. The list must not be empty; main guarantees at least one run.
template<typename Value>
Value median(std::vector<Value> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianWall(const Phase &phase)
{
    std::vector<double> values;
    for (const Sample &sample : phase.samples)
        values.push_back(sample.wall);
    return median(values);
}

// Sorted separately from the wall times, so the two medians of a phase may come from different
// runs.
double medianCpu(const Phase &phase)
{
    std::vector<double> values;
    for (const Sample &sample : phase.samples)
        values.push_back(sample.cpu);
    return median(values);
}

// The worst run counts here, not the median, since a memory limit has to hold every time.
// Unreadable peaks of -1 come out as 0.
qint64 maxPeak(const Phase &phase)
{
    qint64 peak = 0;
    for (const Sample &sample : phase.samples)
        peak = std::max(peak, sample.peakKb);
    return peak;
}

// The shell is needed for the redirections and the && in the commands; the call blocks until the
// command ends, so measure sees its whole duration.
bool runTool(const QString &command)
{
    return QProcess::execute(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), command }) == 0;
}

// Calls start directly on the current thread, with no event loop or QThread in between, so the
// timing covers the work itself. One LogError is enough to fail the run, whatever is logged after
// it.
template<typename Worker>
bool runWorker(Worker &worker)
{
    bool failed = false;
    QObject::connect(&worker, &Worker::logger, [&failed](QString, LoggerState state, QString) {
        failed = failed || state == LogError;
    });
    worker.start();
    return !failed;
}

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

// Keeps spaces and shell characters literal; the path itself must not contain a single quote.
QString quoted(const QString &path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

// Passed as the second argument, after the run count. It makes the child print two numbers and
// return before reportSyncCost, which keeps it from launching a child of its own.
const char workersOnly[] = "--workers-only";

// Runs this benchmark again with fsync a no-op; false when eatmydata is missing.
bool workersWithoutSyncs(int runs, double &installationMs, double &removalMs)
{
    const QString eatmydata = QStandardPaths::findExecutable(QStringLiteral("eatmydata"));
    if (eatmydata.isEmpty())
        return false;
    QProcess child;
    child.start(eatmydata, { QCoreApplication::applicationFilePath(), QString::number(runs),
                             QString::fromLatin1(workersOnly) });
    // -1 waits without a limit, as the child repeats every phase. It exits with 1 if one of its
    // workers reported an error, and its times are then dropped.
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    // The child prints milliseconds, installation first: "812.500000 301.250000" becomes 812.5 and
    // 301.25. Any other number of words makes the result false.
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    installationMs = words.value(0).toDouble();
    removalMs = words.value(1).toDouble();
    return words.size() == 2;
}

void reportSyncCost(int runs, double installationMs, double removalMs)
{
    double installationWithout = 0;
    double removalWithout = 0;
    if (!workersWithoutSyncs(runs, installationWithout, removalWithout)) {
        std::printf("syncs: not measured (eatmydata is not installed)\n");
        return;
    }
    std::printf("syncs cost the installation %8.1f ms (%.1f ms with fsync a no-op), the removal %.1f ms (%.1f ms)\n",
                installationMs - installationWithout, installationWithout, removalMs - removalWithout,
                removalWithout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Without an argument there are 5 runs; text that is no number parses as 0 and is raised to 1,
    // so the medians always have a sample.
    const int runs = std::max(1, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5);
    Platform::setPauseHook([](int) {});
    // The connectivity step is no part of what is measured.
    const NetworkAnswer noManager(ConnError);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("game"));
    QString error;
    if (!DemoGame::writeGameFolder(folder, 0, 0, &error) || !QDir::setCurrent(folder)) {
        std::fprintf(stderr, "workers-bench: %s\n", qPrintable(error));
        return 1;
    }
    const QString font = GamePath::join(folder, gameFiles[0].path);
    const QString text = GamePath::join(folder, gameFiles[1].path);
    const QString exe = GamePath::join(folder, gameExeName);
    const QString replacement = dir.filePath(QStringLiteral("replacement.dpc"));
    QFile::copy(gameFileResources[0].first(), replacement);
    // The analysis rate and the md5sum rate are both computed from these three files; the
    // compression covers just the first two.
    const qint64 hashedBytes = fileSize(font) + fileSize(text) + fileSize(exe);
    const qint64 gameBytes = fileSize(font) + fileSize(text);
    malloc_trim(0);
    // The baseline for the memory target, taken after the demo game is written so that its
    // preparation is not charged to the workers.
    const qint64 idleKb = statusKb("VmRSS:");

    Phase analysis { "analysis", {} };
    Phase installation { "installation", {} };
    Phase removal { "removal", {} };
    Phase compression { "backup compression (level 9)", {} };
    Phase md5sum { "md5sum (same 3 files)", {} };
    Phase gzip { "gzip -9 both + cp replacement", {} };
    bool allPassed = true;
    // The order inside a round matters: the removal undoes the installation, so the next round
    // starts from an unpatched game again. Interleaving the phases also spreads a slow spell of
    // the machine over all of them.
    for (int run = 0; run < runs; ++run) {
        analysis.samples.push_back(measure([&] {
            Startup_Analyzer analyzer(folder);
            analyzer.startAnalyze();
        }));
        compression.samples.push_back(measure([&] {
            for (const QString &path : { font, text }) {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                BackupStore::pack(file.readAll(), 9);
            }
        }));
        installation.samples.push_back(measure([&] {
            InstallerProcess worker(folder, { { 0, 0 }, { 0, 0 } });
            // The worker stands left of &&, so it still runs after an earlier failure and every
            // sample measures real work.
            allPassed = runWorker(worker) && allPassed;
        }));
        removal.samples.push_back(measure([&] {
            PatchedProcess worker(folder);
            allPassed = runWorker(worker) && allPassed;
        }));
        md5sum.samples.push_back(measure([&] {
            runTool(QStringLiteral("md5sum %1 %2 %3 >/dev/null").arg(quoted(font), quoted(text), quoted(exe)));
        }));
        gzip.samples.push_back(measure([&] {
            runTool(QStringLiteral("gzip -9 -c %1 %2 >%3 && cp %4 %5")
                        .arg(quoted(font), quoted(text), quoted(dir.filePath(QStringLiteral("both.gz"))),
                             quoted(replacement), quoted(dir.filePath(QStringLiteral("copy.dpc")))));
        }));
    }

    if (argc > 2 && qstrcmp(argv[2], workersOnly) == 0) {
        std::printf("%f %f\n", medianWall(installation) * 1e3, medianWall(removal) * 1e3);
        return allPassed ? 0 : 1;
    }
    // File sizes are in units of 1e6 bytes, while memory is in KB divided by 1024.
    std::printf("workers-bench: %d runs, game files %.2f MB, hashed %.2f MB, idle RSS %.1f MB\n", runs,
                double(gameBytes) / 1e6, double(hashedBytes) / 1e6, double(idleKb) / 1024.0);
    std::printf("%-32s %12s %12s %14s\n", "phase", "median wall", "median cpu", "peak RSS");
    for (const Phase *phase : { &analysis, &installation, &removal, &compression, &md5sum, &gzip }) {
        std::printf("%-32s %10.1f ms %10.1f ms %11.1f MB\n", phase->name, medianWall(*phase) * 1e3,
                    medianCpu(*phase) * 1e3, double(maxPeak(*phase)) / 1024.0);
    }
    // The tools' times include starting them; their memory is their own, not ours.
    const double hashRate = double(hashedBytes) / 1e6 / medianWall(analysis);
    const double md5Rate = double(hashedBytes) / 1e6 / medianWall(md5sum);
    const double compressRate = double(gameBytes) / 1e6 / medianWall(compression);
    // Below 1 the installation is the faster one: 0.46 s against 0.40 s gives 1.15, right at the
    // limit.
    const double installRatio = medianWall(installation) / medianWall(gzip);
    // The compression phase is left out, as it holds whole files for the benchmark's own sake; the
    // result is the highest worker peak minus the idle size.
    const double extraMb = double(std::max({ maxPeak(analysis), maxPeak(installation), maxPeak(removal) }) - idleKb) / 1024.0;
    // Both rates divide the same byte count, so the ratio is simply md5sum's time over the
    // analysis time: 0.09 s against 0.10 s gives 0.90.
    std::printf("hashing in the analysis   %8.1f MB/s, md5sum %8.1f MB/s: ratio %.2f (target >= 0.90) %s\n",
                hashRate, md5Rate, hashRate / md5Rate, hashRate / md5Rate >= 0.9 ? "ok" : "MISSED");
    std::printf("backup compression        %8.1f MB/s (level 9)\n", compressRate);
    std::printf("installation / (gzip -9 + cp)      ratio %.2f (target <= 1.15) %s\n", installRatio,
                installRatio <= 1.15 ? "ok" : "MISSED");
    std::printf("peak memory above idle    %8.1f MB (target < 64) %s\n", extraMb, extraMb < 64 ? "ok" : "MISSED");
    reportSyncCost(runs, medianWall(installation) * 1e3, medianWall(removal) * 1e3);
    if (!allPassed)
        std::printf("an installation or removal reported an error\n");
    // A missed target is printed but does not affect the exit code; a worker's error does.
    return allPassed ? 0 : 1;
}
