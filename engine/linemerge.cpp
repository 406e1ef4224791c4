#include "linemerge.h"

#include "checkedfile.h"
#include "filefunctions.h"

#include <QFile>
#include <QHash>
#include <QRegExp>
#include <QTemporaryFile>
#include <QTextStream>
#include <QVector>

namespace LineMerge {

namespace {

const QString linePattern = QStringLiteral("^(TT \\d+) \"(.*)\" (\\w+)$");
const QString lineTemplate = QStringLiteral("\\1 \"%1\" \\3");
// The resource alone has 10,584 lines.
constexpr int reservedLines = 13000;

// Latin-1 maps every byte to one character and back, so unchanged lines and
// the UTF-8 translations pass through byte for byte whatever the locale.
template<typename Take>
bool readLines(const QString &path, Take take)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("ISO-8859-1");
    stream.setAutoDetectUnicode(false);
    while (!stream.atEnd())
        take(stream.readLine());
    return stream.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

bool readTranslations(const QString &resourcePath, QHash<QString, QString> &translations)
{
    QRegExp pattern(linePattern);
    return readLines(resourcePath, [&](const QString &line) {
        if (pattern.indexIn(line) != -1)
            translations.insert(pattern.cap(3), pattern.cap(2));
    });
}

bool writeLineBytes(QFile &file, const QVector<QString> &lines)
{
    for (const QString &line : lines) {
        const QByteArray bytes = line.toLatin1() + "\r\n";
        if (file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// Bytes, not text mode: the game wants CR LF after every line, the last one
// included, on every platform. The text goes to a new file beside the game's,
// which then replaces it: a crash leaves the old text or the new one, and a
// link is replaced instead of written through into a folder not the game's.
bool writeLines(const QString &path, const QVector<QString> &lines)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    // A temporary file is made private; the new text keeps the old one's permissions.
    file.setPermissions(QFile::permissions(path));
    const bool whole = writeLineBytes(file, lines) && CheckedFile::finish(file);
    if (!whole || !CheckedFile::replace(file.fileName(), path))
        return false;
    file.setAutoRemove(false);
    return CheckedFile::syncFolderOf(path);
}

} // namespace

MergeResult merge(const QString &resourcePath, const QString &gamePath)
{
    const MergeResult failed { false, QString() };
    QHash<QString, QString> translations;
    if (!readTranslations(resourcePath, translations))
        return failed;

    QVector<QString> lines;
    lines.reserve(reservedLines);
    QRegExp pattern(linePattern);
    const bool read = readLines(gamePath, [&](const QString &line) {
        const auto found = pattern.indexIn(line) != -1 ? translations.constFind(pattern.cap(3))
                                                       : translations.constEnd();
        if (found == translations.constEnd()) {
            lines.append(line);
            return;
        }
        // arg() inserts the text as it is: a "%1" inside it stays.
        QString merged = line;
        lines.append(merged.replace(pattern, lineTemplate).arg(*found));
    });
    if (!read || !writeLines(gamePath, lines))
        return failed;

    const QString digest = fileMd5(gamePath);
    return { !digest.isEmpty(), digest };
}

} // namespace LineMerge
