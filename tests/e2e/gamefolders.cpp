#include "gamefolders.h"

#include "currentdirectory.h"
#include "installerprocess.h"
#include "pausegate.h"

bool installDirectly(const QString &folder, int build)
{
    // The worker reads the game files relative to the current directory.
    CurrentDirectory inFolder(folder);
    // Without a gate each of its pauses would sleep a second.
    PauseGate uncounted;
    InstallerProcess worker(folder, { { 0, build }, { 0, 0 } });
    bool failed = false;
    QObject::connect(&worker, &InstallerProcess::logger,
                     [&](const QString &, LoggerState state, const QString &) { failed |= state == LogError; });
    worker.start();
    return !failed;
}
