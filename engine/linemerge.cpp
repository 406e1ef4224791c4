#include "linemerge.h"

#include "checkedfile.h"
#include "filefunctions.h"

#include <QFile>
#include <QHash>
#include <QRegExp>
#include <QTextCodec>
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
    if (!CheckedFile::openRegular(file) || !CheckedFile::readAll(file, text))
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

// Only LF ends a line, with a CR just before it; any other CR is a byte of
// its line. Latin-1 maps every byte to one character and back, so unchanged
// lines and the UTF-8 translations pass through byte for byte whatever the locale.
bool readLines(const QString &path, QVector<QString> &lines)
{
    QByteArray text;
    if (!readText(path, text))
        return false;
    for (int start = 0; start < text.size();) {
        const int lineFeed = text.indexOf('\n', start);
        int end = lineFeed < 0 ? text.size() : lineFeed;
        if (lineFeed > start && text.at(lineFeed - 1) == '\r')
            --end;
        lines.append(QString::fromLatin1(text.constData() + start, end - start));
        start = lineFeed < 0 ? text.size() : lineFeed + 1;
    }
    return true;
}

// A lone CR may be where another system ended a line: a TT line is looked for
// only in a line without one, so that it never takes in the next.
bool matches(QRegExp &pattern, const QString &line)
{
    return !line.contains(QLatin1Char('\r')) && pattern.indexIn(line) != -1;
}

bool readTranslations(const QString &resourcePath, QHash<QString, QString> &translations)
{
    QVector<QString> lines;
    if (!readLines(resourcePath, lines))
        return false;
    QRegExp pattern(linePattern);
    for (const QString &line : qAsConst(lines)) {
        if (matches(pattern, line))
            translations.insert(pattern.cap(3), pattern.cap(2));
    }
    return true;
}

// Translates in place; the number of lines translated.
int translate(QVector<QString> &lines, const QHash<QString, QString> &translations)
{
    QRegExp pattern(linePattern);
    int translated = 0;
    for (QString &line : lines) {
        const auto found = matches(pattern, line) ? translations.constFind(pattern.cap(3)) : translations.constEnd();
        if (found == translations.constEnd())
            continue;
        // arg() inserts the text as it is: a "%1" inside it stays.
        line = line.replace(pattern, lineTemplate).arg(*found);
        ++translated;
    }
    return translated;
}

// Bytes, not text mode: the game wants CR LF after every line, the last one
// included, on every platform.
QByteArray lineBytes(const QVector<QString> &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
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
    // A text in which not one line is recognised is not the one this
    // translation is for, and would be recorded as translated all the same.
    if (!readLines(gamePath, lines) || translate(lines, translations) == 0)
        return failed;
    // A crash leaves the old text or the new one. A link in the file's place
    // is replaced and what it leads to kept; a file in a linked folder is
    // replaced there, in the folder the player linked for the game to use.
    if (CheckedFile::replaceWhole(gamePath, lineBytes(lines)) != CheckedFile::Replacement::Replaced)
        return failed;

    const QString digest = fileMd5(gamePath);
    return { !digest.isEmpty(), digest };
}

} // namespace LineMerge
