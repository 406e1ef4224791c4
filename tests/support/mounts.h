#pragma once

#include <QString>
#include <QStringList>

// Volumes that keep no owners and show every file with the owner, group and
// mode given at mount time, each through its FUSE driver.
enum class OneOwnerVolume {
    ExFat,
    Ntfs,     // ntfs-3g without a user mapping
    FuseFat,  // whose driver has no chmod at all
};

// Mounts that make the disk fail where chmod cannot (the tests run as root):
// a small tmpfs that fills up, a read-only bind mount, a busy mount point.
// Every mount is undone when the object goes, innermost first, and lazily,
// so that a file still open there cannot keep it.
class Mounts
{
public:
    Mounts() = default;
    ~Mounts();
    Mounts(const Mounts &) = delete;
    Mounts &operator=(const Mounts &) = delete;

    static bool available();   // root, and mount works here

    bool tmpfs(const QString &target, qint64 bytes, int inodes = 0);
    // A file system that keeps no extended attributes, so no access ACL either.
    bool ramfs(const QString &target);
    // A new volume in the image file at image, mounted at target so that
    // every file shows as uid:gid 0775 (umask=002) and every account may try.
    bool oneOwner(OneOwnerVolume volume, const QString &image, const QString &target, uint uid, uint gid);
    bool bindReadOnly(const QString &source, const QString &target);
    bool bind(const QString &source, const QString &target);
    bool unmount(const QString &target);

private:
    bool mount(const QString &type, const QString &options, const QString &target);

    QStringList targets;
};

// Leaves exactly bytes free on the file system of folder (rounded down to
// whole pages) by filling it with a ballast file there.
bool leaveFreeBytes(const QString &folder, qint64 bytes);

// Leaves exactly count inodes free by making empty ballast files.
bool leaveFreeInodes(const QString &folder, int count);
