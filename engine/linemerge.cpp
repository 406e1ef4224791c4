#include "linemerge.h"

#include "checkedfile.h"
#include "filefunctions.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRegExp>
#include <QTemporaryFile>
#include <QTextCodec>
#include <QTextStream>
#include <QVector>

namespace LineMerge {

namespace {

const QString linePattern = QStringLiteral("^(TT \\d+) \"(.*)\" (\\w+)$");
const QString lineTemplate = QStringLiteral("\\1 \"%1\" \\3");
// The resource alone has 10,584 lines.
constexpr int reservedLines = 13000;
constexpr int utf8Mib = 106;

// A byte-order mark tells how the rest of the file is encoded and is no part
// of its first line. UTF-16 and UTF-32 are decoded whole, strictly, and carried
// on as UTF-8 like unmarked text: their bytes hold CRs and LFs of other characters.
bool readText(const QString &path, QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !CheckedFile::readAll(file, text))
        return false;
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    if (text.startsWith(utf8Mark)) {
        text.remove(0, utf8Mark.size());
        return true;
    }
    QTextCodec *const codec = QTextCodec::codecForUtfText(text, nullptr);
    if (!codec)
        return true;
    // An odd byte at the end, or a surrogate without its pair, is no text.
    QTextCodec::ConverterState decoding;
    const QString decoded = codec->toUnicode(text.constData(), text.size(), &decoding);
    QTextCodec::ConverterState encoding(QTextCodec::IgnoreHeader);
    text = QTextCodec::codecForMib(utf8Mib)->fromUnicode(decoded.constData(), decoded.size(), &encoding);
    return decoding.invalidChars == 0 && decoding.remainingChars == 0
        && encoding.invalidChars == 0 && encoding.remainingChars == 0;
}

// Latin-1 maps every byte to one character and back, so unchanged lines and
// the UTF-8 translations pass through byte for byte whatever the locale.
template<typename Take>
bool readLines(const QString &path, Take take)
{
    QByteArray text;
    if (!readText(path, text))
        return false;
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream stream(&buffer);
    stream.setCodec("ISO-8859-1");
    stream.setAutoDetectUnicode(false);
    while (!stream.atEnd())
        take(stream.readLine());
    return stream.status() == QTextStream::Ok;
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
