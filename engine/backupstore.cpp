#include "backupstore.h"

#include "checkedfile.h"
#include "gamepath.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

namespace BackupStore {

namespace {

// deflate never shrinks data by more than this factor.
constexpr qint64 maxZlibRatio = 1032;
constexpr int headerSize = 4;

quint32 sizeHeader(const QByteArray &image)
{
    const auto *bytes = reinterpret_cast<const uchar *>(image.constData());
    return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
}

// Inflates into a buffer one byte longer than expected, so a stream that runs
// past its header shows up instead of being cut off.
bool inflateExactly(const QByteArray &image, quint32 expected, QByteArray &content)
{
    content.resize(int(expected) + 1);
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(image.constData() + headerSize));
    stream.avail_in = uInt(image.size() - headerSize);
    stream.next_out = reinterpret_cast<Bytef *>(content.data());
    stream.avail_out = uInt(content.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool exact = result == Z_STREAM_END && stream.total_out == expected;
    inflateEnd(&stream);
    content.resize(exact ? int(expected) : 0);
    return exact;
}

} // namespace

QString folderPath(const QString &folder)
{
    return GamePath::join(folder, QStringLiteral("Velmor_Backup"));
}

QString noticePath(const QString &folder)
{
    return GamePath::join(folder, QStringLiteral("Velmor_Backup\\dont_touch_anything.txt"));
}

QString backupPath(const QString &folder, int index)
{
    return GamePath::join(folder, QStringLiteral("Velmor_Backup\\BACKUP-%1.kx").arg(index));
}

QString informationPath(const QString &folder)
{
    return GamePath::join(folder, QStringLiteral("Velmor_Backup\\Velmor-Information.json"));
}

QByteArray pack(const QByteArray &content, int level)
{
    return qCompress(content, level);
}

bool unpack(const QByteArray &image, QByteArray &content)
{
    content.clear();
    if (image.size() < headerSize)
        return false;
    const quint32 expected = sizeHeader(image);
    // qCompress stores an empty file as the header alone.
    if (expected == 0 && image.size() == headerSize)
        return true;
    if (!canHold(expected) || qint64(expected) > qint64(image.size() - headerSize) * maxZlibRatio)
        return false;
    return inflateExactly(image, expected, content);
}

LoadStatus load(const QString &path, QByteArray &content)
{
    content.clear();
    QFile file(path);
    if (!CheckedFile::openRegular(file))
        return LoadStatus::CannotOpen;
    QByteArray image;
    const bool read = CheckedFile::readAll(file, image);
    file.close();
    if (!read || !unpack(image, content))
        return LoadStatus::Unusable;
    return LoadStatus::Loaded;
}

bool removeFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return true;
    if (info.isSymLink() || info.isJunction()) {
        // unlink() takes a link on Unix; RemoveDirectory a directory link or junction on Windows.
        return QFile::remove(path) || QDir().rmdir(path);
    }
    return CheckedFile::removeTree(path);
}

} // namespace BackupStore
