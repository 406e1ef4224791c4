/*
 * Replays trace events in order into two sets, one of paths with unsynced bytes and one of folders
 * with unsynced entries. A path in neither set counts as on the disk, so a fresh model takes
 * everything as durable. The answers hold for the events applied so far.
 */
#include "diskmodel.h"

#include <QFileInfo>

namespace {

QString parentOf(const QString &path)
{
    return QFileInfo(path).path();
}

} // namespace

DiskModel::DiskModel(QString root)
    : root(std::move(root))
{
}

void DiskModel::apply(const TraceEvent &event)
{
    switch (event.kind) {
    case TraceEvent::Write:
        unsyncedData.insert(event.path);
        break;
    case TraceEvent::Create:
        entriesChangedIn(event.path);
        break;
    case TraceEvent::Remove:
        unsyncedData.remove(event.path);
        entriesChangedIn(event.path);
        break;
    // A synced source also clears the target's mark, since the bytes it stood for no longer bear
    // that name.
    case TraceEvent::Rename:
        // The bytes travel with the name; their state does not change.
        if (unsyncedData.remove(event.path))
            unsyncedData.insert(event.target);
        else
            unsyncedData.remove(event.target);
        entriesChangedIn(event.path);
        entriesChangedIn(event.target);
        break;
    case TraceEvent::Sync:
        unsyncedData.remove(event.path);
        unsyncedFolders.remove(event.path);
        break;
    case TraceEvent::Output:
        break;
    }
}

bool DiskModel::isDurable(const QString &path) const
{
    if (unsyncedData.contains(path))
        return false;
    // For root /g and path /g/a/f this checks /g/a, then /g, and stops; the root's own name in its
    // parent is not checked.
    for (QString folder = parentOf(path); folder.startsWith(root); folder = parentOf(folder)) {
        if (unsyncedFolders.contains(folder))
            return false;
        if (folder == root)
            break;
    }
    return true;
}

bool DiskModel::hasSyncedData(const QString &path) const
{
    return !unsyncedData.contains(path);
}

void DiskModel::entriesChangedIn(const QString &path)
{
    unsyncedFolders.insert(parentOf(path));
}
