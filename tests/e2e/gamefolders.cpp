#include "gamefolders.h"

#include "currentdirectory.h"
#include "installerprocess.h"
#include "connectivity.h"
#include "networklist.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

namespace {

class FakeNetwork final : public Platform::NetworkList
{
public:
    explicit FakeNetwork(int answer)
        : answer(answer)
    {
    }

    bool initialize() override { return true; }
    void uninitialize() override {}
    bool create() override { return answer != ConnError; }
    bool isConnectedToInternet(bool &connected) override
    {
        connected = answer == ConnInternet;
        return true;
    }
    bool connectivity(unsigned &bits) override
    {
        // NLM_CONNECTIVITY_IPV4_LOCALNETWORK
        bits = answer == ConnLocalOnly ? 0x20 : 0;
        return true;
    }
    void release() override {}

private:
    const int answer;
};

bool runMount(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("mount"), arguments) == 0;
}

} // namespace

QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        entries.insert(root.relativeFilePath(path),
                       it.fileInfo().isDir() || !file.open(QIODevice::ReadOnly) ? QByteArray("<dir>") : file.readAll());
    }
    return entries;
}

bool installDirectly(const QString &folder, int build)
{
    // The worker reads the game files relative to the current directory.
    CurrentDirectory inFolder(folder);
    InstallerProcess worker(folder, { { 0, build }, { 0, 0 } });
    bool failed = false;
    QObject::connect(&worker, &InstallerProcess::logger,
                     [&](const QString &, LoggerState state, const QString &) { failed |= state == LogError; });
    worker.start();
    return !failed;
}

void useNetworkAnswering(int connectivity)
{
    Platform::setNetworkListFactory(
        [connectivity] { return std::unique_ptr<Platform::NetworkList>(new FakeNetwork(connectivity)); });
}

MountedFolder::~MountedFolder()
{
    if (!target.isEmpty())
        QProcess::execute(QStringLiteral("umount"), { target });
}

bool MountedFolder::mountTmpfs(int megabytes)
{
    if (!dir.isValid()
        || !runMount({ QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                       QStringLiteral("size=%1m").arg(megabytes), QStringLiteral("tmpfs"), dir.path() }))
        return false;
    target = dir.path();
    return true;
}

bool MountedFolder::bindReadOnlyInPlace(const QString &folder)
{
    const QString native = QDir(folder).absolutePath();
    if (!runMount({ QStringLiteral("--bind"), native, native }))
        return false;
    target = native;
    return runMount({ QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), native });
}

QString MountedFolder::path() const
{
    return QDir(target).absolutePath();
}
