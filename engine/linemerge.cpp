#include "linemerge.h"

#include "checkedfile.h"
#include "filefunctions.h"

#include <QFile>
#include <QHash>
#include <QRegExp>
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

// Bytes, not text mode: the game wants CR LF after every line, the last one
// included, on every platform.
bool writeLines(const QString &path, const QVector<QString> &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString &line : lines) {
        const QByteArray bytes = line.toLatin1() + "\r\n";
        if (file.write(bytes) != bytes.size()) {
            file.close();
            return false;
        }
    }
    return CheckedFile::finish(file);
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
