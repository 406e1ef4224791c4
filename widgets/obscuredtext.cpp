#include "obscuredtext.h"

namespace {
// Must match tools/obscure-text/obscure-text.py.
unsigned char keyAt(int index)
{
    return static_cast<unsigned char>(0xA7 + 31 * index);
}

QByteArray flip(const unsigned char *bytes, int size)
{
    QByteArray result(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        result[i] = static_cast<char>(bytes[i] ^ keyAt(i));
    return result;
}
} // namespace

QString revealText(const unsigned char *obscured, int size)
{
    return QString::fromUtf8(flip(obscured, size));
}

QByteArray obscureText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return flip(reinterpret_cast<const unsigned char *>(utf8.constData()), utf8.size());
}
