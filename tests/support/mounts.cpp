/*
 * Runs the system's mount tools to give tests volumes with limits, and fills such volumes up to a
 * chosen rest. Every way of mounting ends in the list of targets, which gets an entry only after
 * the command has succeeded. unmount() takes the entry out again, and the destructor works through
 * what is left. The free functions at the end keep no state: they measure a file system with
 * statvfs and use up its space or inodes with ballast files.
 */
#include "mounts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/statvfs.h>
#include <unistd.h>

namespace {

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started counts as failed too, since waitForFinished() then returns
    // false.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

bool statistics(const QString &folder, struct statvfs &info)
{
    return statvfs(QFile::encodeName(folder).constData(), &info) == 0;
}

} // namespace

Mounts::~Mounts()
{
    // takeLast() shortens the list whether or not umount succeeds, so the loop ends even when a
    // mount cannot be undone.
    while (!targets.isEmpty())
        run(QStringLiteral("umount"), { QStringLiteral("-l"), targets.takeLast() });
}

bool Mounts::available()
{
    // Mounting is tried once per process; later calls get the stored result.
    static const bool works = [] {
        if (geteuid() != 0)
            return false;
        // Declared before the probe and so destroyed after it: a mount that unmount() could not
        // undo is detached before the temporary folder is deleted.
        QTemporaryDir target;
        Mounts probe;
        return probe.tmpfs(target.path(), 65536) && probe.unmount(target.path());
    }();
    return works;
}

bool Mounts::tmpfs(const QString &target, qint64 bytes, int inodes)
{
    QString options = QStringLiteral("size=%1").arg(bytes);
    // With 0 the option is left out and the kernel's default limit holds; nr_inodes=0 would lift
    // the limit altogether.
    if (inodes > 0)
        options += QStringLiteral(",nr_inodes=%1").arg(inodes);
    return mount(QStringLiteral("tmpfs"), options, target);
}

bool Mounts::ramfs(const QString &target)
{
    return mount(QStringLiteral("ramfs"), QStringLiteral("mode=0755"), target);
}

bool Mounts::mount(const QString &type, const QString &options, const QString &target)
{
    // The type is passed twice: the second one fills the place of the device, which these file
    // systems do not have.
    if (!run(QStringLiteral("mount"), { QStringLiteral("-t"), type, QStringLiteral("-o"), options, type, target }))
        return false;
    targets << target;
    return true;
}

bool Mounts::oneOwner(OneOwnerVolume volume, const QString &image, const QString &target, uint uid, uint gid)
{
    QFile file(image);
    // NewOnly refuses an image that already exists, so no existing file gets formatted. The resize
    // to 64 MiB gives the mkfs tools a volume size to work with.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.resize(64 * 1024 * 1024))
        return false;
    file.close();
    // Without allow_other, FUSE lets in only the user who mounted the volume.
    const QString options = QStringLiteral("uid=%1,gid=%2,umask=002,allow_other").arg(uid).arg(gid);
    // Only the two drivers started through mount need a loop device; fusefat is given the image
    // file itself.
    const QString loop = QStringLiteral("loop,") + options;
    QStringList make;
    QStringList attach;
    switch (volume) {
    case OneOwnerVolume::ExFat:
        make = QStringList { QStringLiteral("mkfs.exfat"), image };
        attach = QStringList { QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("exfat-fuse"),
                               QStringLiteral("-o"), loop, image, target };
        break;
    case OneOwnerVolume::Ntfs:
        // mkntfs needs -F because the image is no block device; -f skips zeroing the volume, and
        // -q keeps the output short.
        make = QStringList { QStringLiteral("mkntfs"), QStringLiteral("-F"), QStringLiteral("-q"),
                             QStringLiteral("-f"), image };
        attach = QStringList { QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("ntfs-3g"),
                               QStringLiteral("-o"), loop, image, target };
        break;
    case OneOwnerVolume::FuseFat:
        // "rw+": the driver calls its writing experimental and asks for it by name.
        make = QStringList { QStringLiteral("mkfs.vfat"), image };
        attach = QStringList { QStringLiteral("fusefat"), QStringLiteral("-o"), QStringLiteral("rw+,") + options,
                               image, target };
        break;
    }
    // takeFirst() splits the program from its arguments. This holds in either order of evaluation,
    // because run() takes the list by reference and reads it only after the name is gone.
    if (!run(make.takeFirst(), make) || !run(attach.takeFirst(), attach))
        return false;
    targets << target;
    return true;
}

bool Mounts::bind(const QString &source, const QString &target)
{
    if (!run(QStringLiteral("mount"), { QStringLiteral("--bind"), source, target }))
        return false;
    targets << target;
    return true;
}

bool Mounts::bindReadOnly(const QString &source, const QString &target)
{
    // The bind mount is made writable first and then remounted read-only, which leaves the source
    // as it was. If the remount fails, bind() has already listed the target, so the destructor
    // still undoes it.
    return bind(source, target)
        && run(QStringLiteral("mount"), { QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), target });
}

bool Mounts::unmount(const QString &target)
{
    // A plain umount, without -l, so a busy mount point makes this fail. The target then stays
    // listed for the destructor.
    if (!run(QStringLiteral("umount"), { target }))
        return false;
    targets.removeAll(target);
    return true;
}

bool leaveFreeBytes(const QString &folder, qint64 bytes)
{
    struct statvfs info {};
    if (!statistics(folder, info))
        return false;
    // f_bavail counts blocks of f_frsize bytes open to ordinary users. With 16 blocks of 4096
    // bytes free and 4096 bytes wanted, the ballast is 65536 - 4096 = 61440 bytes.
    const qint64 freeBytes = qint64(info.f_bavail) * qint64(info.f_frsize);
    const qint64 ballast = freeBytes - bytes;
    // Filling up cannot help when less is free than should be left.
    if (ballast < 0)
        return false;
    QFile file(folder + QStringLiteral("/ballast.bin"));
    // Append lets a second call add to the ballast; truncating the file would give back the space
    // the first call took.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // flush() pushes out what QFile still buffers, so a full volume shows in the result.
    const bool written = file.write(QByteArray(int(ballast), 'b')) == ballast && file.flush();
    file.close();
    return written;
}

bool leaveFreeInodes(const QString &folder, int count)
{
    struct statvfs info {};
    if (!statistics(folder, info))
        return false;
    // With 10 inodes free and 3 wanted, 7 files are made. A negative number skips the loop, and
    // the last check then returns false.
    const qint64 extra = qint64(info.f_favail) - count;
    for (qint64 i = 0; i < extra; ++i) {
        QFile file(folder + QStringLiteral("/ballast-%1").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    // Measured again, because other changes on the volume may have taken or freed inodes
    // meanwhile.
    return statistics(folder, info) && qint64(info.f_favail) == count;
}
