#pragma once

#include <QString>

class QByteArray;

// The backup folder "Velmor_Backup" of the game folder and its backup files:
// a 4-byte big-endian size of the unpatched game file, then its zlib stream
// (the image qCompress makes). Both workers go through here.
namespace BackupStore {

QString folderPath(const QString &folder);
QString noticePath(const QString &folder);
QString backupPath(const QString &folder, int index);
QString informationPath(const QString &folder);

// The largest game file a backup may claim to hold. The size header comes off
// the disk, so a forged one must not make us allocate gigabytes.
constexpr quint32 maxContentSize = 256u * 1024u * 1024u;

// The one limit of both sides: a file the reader would refuse is not backed
// up, or it could never be put back.
constexpr bool canHold(qint64 size)
{
    return size >= 0 && size <= qint64(maxContentSize);
}

QByteArray pack(const QByteArray &content, int level);

// False for an image shorter than its header, a size canHold refuses or over
// what zlib can expand its stream to, or a stream that does not inflate to
// exactly the size its header claims. The header alone is an empty file.
bool unpack(const QByteArray &image, QByteArray &content);

enum class LoadStatus {
    Loaded,       // content may be empty: the backup of an empty game file
    CannotOpen,
    Unusable,     // unreadable, forged or truncated
};

// Reads the backup file whole and unpacks it.
LoadStatus load(const QString &path, QByteArray &content);

// True when no backup folder is left. A folder that is a symbolic link or a
// junction is removed as a link: its target lies outside the game folder.
bool removeFolder(const QString &path);

} // namespace BackupStore
