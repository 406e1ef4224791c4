#pragma once

#include "syscalltrace.h"

#include <QSet>
#include <QString>

// What a power cut could still take away: file contents written since their
// last sync, and folders whose entries changed since theirs.
class DiskModel
{
public:
    explicit DiskModel(QString root);

    void apply(const TraceEvent &event);

    // The file's bytes and its name, and the names of the folders above it up
    // to the root, are on the disk.
    bool isDurable(const QString &path) const;

    // The file's bytes are on the disk, whatever its name.
    bool hasSyncedData(const QString &path) const;

private:
    void entriesChangedIn(const QString &path);

    QString root;
    QSet<QString> unsyncedData;
    QSet<QString> unsyncedFolders;
};
