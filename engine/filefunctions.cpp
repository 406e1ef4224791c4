#include "filefunctions.h"

#include "checkedfile.h"

#include <QCryptographicHash>
#include <QFile>

#include <cmath>

QString fileMd5(const QString &path)
{
    QFile file(path);
    if (!CheckedFile::openRegular(file))
        return QString();

    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray chunk(8192, Qt::Uninitialized);
    for (;;) {
        const qint64 count = file.read(chunk.data(), chunk.size());
        if (count == 0)
            break;
        // A digest of part of the file could later be stored as the merged
        // file's digest, so a failed read counts like a file that cannot be opened.
        if (count < 0)
            return QString();
        hash.addData(chunk.constData(), int(count));
    }
    return QString::fromLatin1(hash.result().toHex());
}

QVector<int> splitTotal(double parts, double total)
{
    QVector<int> steps(static_cast<int>(parts));
    const long share = std::lround(total / parts);
    steps.fill(int(share));
    steps.last() = int(total - (parts - 1) * double(share));
    return steps;
}
