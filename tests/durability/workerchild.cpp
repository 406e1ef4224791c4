// Runs one installation or removal on a game folder, without its pauses, and
// tells each log line on standard error as "line <n> <state>", so that a
// tracer sees where each line falls among the program's file-system calls.
#include "analysis.h"
#include "installerprocess.h"
#include "patchedprocess.h"
#include "pause.h"

#include <QCoreApplication>
#include <QDir>

#include <unistd.h>

namespace {

int lineCount = 0;
bool failed = false;

void tell(LoggerState state)
{
    const QByteArray text = QByteArrayLiteral("line ") + QByteArray::number(lineCount++) + ' '
        + QByteArray::number(int(state)) + '\n';
    if (::write(STDERR_FILENO, text.constData(), size_t(text.size())) < 0)
        failed = true;
    failed = failed || state == LogError;
}

template<typename Worker>
int run(Worker &worker)
{
    QObject::connect(&worker, &Worker::logger, [](const QString &, LoggerState state, const QString &) { tell(state); });
    worker.start();
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3 || !QDir::setCurrent(arguments.at(2)))
        return 2;
    const QString folder = QDir::currentPath();
    const Verdict verdict = analyse(folder);
    Platform::setPauseHook([](int) {});
    if (arguments.at(1) == QLatin1String("install")) {
        InstallerProcess worker(folder, verdict.files);
        return run(worker);
    }
    PatchedProcess worker(folder);
    return run(worker);
}
