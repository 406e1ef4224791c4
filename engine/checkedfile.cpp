#include "checkedfile.h"

#include <QByteArray>
#include <QFile>

namespace CheckedFile {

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
    return flushed && file.error() == QFileDevice::NoError;
}

} // namespace CheckedFile
