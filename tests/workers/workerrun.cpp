#include "workerrun.h"

#include "expectedlines.h"
#include "installerprocess.h"
#include "patchedprocess.h"
#include "workerrecorder.h"

namespace {

template<typename Worker>
WorkerRun run(Worker &worker)
{
    WorkerRecorder recorder(worker);
    worker.start();
    return { describe(recorder.lines), recorder.finishedCount, recorder.anyError() };
}

} // namespace

WorkerRun runInstallation(const QString &folder, const QVector<QPair<qint8, int>> &indexes)
{
    InstallerProcess worker(folder, indexes);
    return run(worker);
}

WorkerRun runRemoval(const QString &folder)
{
    PatchedProcess worker(folder);
    return run(worker);
}
