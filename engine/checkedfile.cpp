#include "checkedfile.h"

#include "durablefile.h"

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

} // namespace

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

} // namespace CheckedFile
