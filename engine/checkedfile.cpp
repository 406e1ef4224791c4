#include "checkedfile.h"

#include "accesslist.h"
#include "durablefile.h"
#include "ownership.h"
#include "regularfile.h"
#include "removetree.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace CheckedFile {

namespace {

std::string nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

bool takeOwnerOf(const QString &path, const QString &reference)
{
    return Platform::takeOwnerOf(nativePath(path), nativePath(reference));
}

Platform::AccessRule ruleOf(Access access)
{
    switch (access) {
    case Access::GameFile:
        return { 0777, 0200, true };
    case Access::Backup:
        return { 0777, 0600, true };
    case Access::Folder:
        return { 07777, 0, true };
    case Access::FolderFile:
        break;
    }
    return { 0666, 0, false };
}

// The new file takes after the old one: owner and group a link's own, access
// a link's target's. A file that is not there leaves the access a new file
// gets, and the owner of the folder it lands in.
bool takeAttributesOf(QFile &fresh, const QString &target)
{
    const QFileInfo old(target);
    if (!old.exists())
        return takeOwnerOf(fresh.fileName(), QFileInfo(old.absolutePath()).canonicalFilePath());
    return takeAccessOf(fresh, target, target, Access::GameFile);
}

// The folder is synced as well, so that what a power cut leaves of it is
// what the rollback that follows expects.
void discard(const QString &staging)
{
    QFile::remove(staging);
    syncFolderOf(staging);
}

} // namespace

bool openRegular(QFile &file)
{
#ifdef Q_OS_WIN
    return file.open(QIODevice::ReadOnly);
#else
    // A compiled-in resource is no file of the disk.
    if (file.fileName().startsWith(QLatin1Char(':')))
        return file.open(QIODevice::ReadOnly);
    const int descriptor = Platform::openRegularFile(nativePath(file.fileName()));
    return descriptor >= 0 && file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
#endif
}

bool readAll(QFile &file, QByteArray &data)
{
    const qint64 expected = file.size();
    data = file.readAll();
    return file.error() == QFileDevice::NoError && data.size() == expected;
}

bool writeAll(QFile &file, const QByteArray &data)
{
    const bool written = file.write(data) == data.size();
    return finish(file) && written;
}

bool finish(QFile &file)
{
    const bool flushed = file.flush();
    file.close();
    return flushed && file.error() == QFileDevice::NoError && sync(file.fileName());
}

bool sync(const QString &path)
{
    return Platform::syncFile(nativePath(path));
}

bool syncFolderOf(const QString &path)
{
    return Platform::syncFolder(nativePath(QFileInfo(path).absolutePath()));
}

bool replace(const QString &source, const QString &target)
{
    return Platform::replaceFile(nativePath(source), nativePath(target));
}

bool removeTree(const QString &path)
{
    return Platform::removeTree(nativePath(path));
}

// The owner goes first: a change of owner may clear mode bits.
bool takeAccessOf(QFile &fresh, const QString &owner, const QString &reference, Access access)
{
    return takeOwnerOf(fresh.fileName(), owner)
        && Platform::takeAccessOf(nativePath(reference), fresh.handle(), ruleOf(access));
}

bool takeAccessOf(const QString &path, const QString &owner, const QString &reference, Access access)
{
    return takeOwnerOf(path, owner) && Platform::takeAccessOf(nativePath(reference), nativePath(path), ruleOf(access));
}

Replacement replaceWhole(const QString &target, const QByteArray &data)
{
    const QString staging = target + QStringLiteral(".temp");
    QFile::remove(staging);
    QFile fresh(staging);
    if (!fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Replacement::NotCreated;
    if (!takeAttributesOf(fresh, target) || !writeAll(fresh, data)) {
        // Windows deletes no file that is still open.
        fresh.close();
        discard(staging);
        return Replacement::NotWritten;
    }
    if (!replace(staging, target)) {
        discard(staging);
        return Replacement::NotMoved;
    }
    return syncFolderOf(target) ? Replacement::Replaced : Replacement::NotWritten;
}

} // namespace CheckedFile
