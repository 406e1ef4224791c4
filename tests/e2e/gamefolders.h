#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Every file below a folder with its content, and every folder, by relative path.
QMap<QString, QByteArray> folderBytes(const QString &folder);

// Runs the install worker on a folder without a window, as an earlier run of
// the installer would have left it; false when it reported an error.
bool installDirectly(const QString &folder, int build);

// Makes the network list manager give the analysis this connectivity code
// (ConnInternet to ConnError), so the sixth row does not depend on the
// machine running the tests.
void useNetworkAnswering(int connectivity);
inline void useConnectedNetwork()
{
    useNetworkAnswering(0);
}

// A volume of its own for a folder, unmounted with the object: a small tmpfs
// on a new folder, or a folder bound read-only over itself. Needs root.
class MountedFolder
{
public:
    MountedFolder() = default;
    ~MountedFolder();

    bool mountTmpfs(int megabytes);
    bool bindReadOnlyInPlace(const QString &folder);
    QString path() const;

private:
    QTemporaryDir dir;
    QString target;
};
