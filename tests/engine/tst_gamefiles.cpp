/*
 * Checks that the installer's tables of digests and resource paths agree with the game files which
 * GameBinaries and GameTexts generate. Digests are recomputed from the generated bytes and
 * compared by position, so the order of variants and builds in the tables matters. The translation
 * is checked for its encoding, line ends and characters, and then against the key words of the
 * English text. A change to a generator, a table or a resource has to be matched in the others.
 */
#include "filefunctions.h"
#include "gamebinaries.h"
#include "gameconstants.h"
#include "gametexts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextCodec>
#include <QtTest>

// The compiled-in digests and resources against the stand-in game.
class GameFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void executableDigestsAreTheVariants();
    void fontDigestsAreTheBuildsAndTheReplacement();
    void fontResourceIsTheReplacement();
    void gameDataCompressesToAboutHalf_data();
    void gameDataCompressesToAboutHalf();
    void translationResourceIsInTheMergeFormat();
    void translationCoversTheEnglishKeyWords();
    void everyResourcePathResolves();

private:
    static QString md5(const QByteArray &data);
    static QByteArray resource(const QString &path);
    static QStringList lines(const QByteArray &text);
};

QString GameFilesTest::md5(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// A path that cannot be opened reads as empty, and the caller's checks on the content then fail.
QByteArray GameFilesTest::resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList GameFilesTest::lines(const QByteArray &text)
{
    // Text that ends with a line break yields one empty piece after it, which is dropped below: a
    // CRLF b CRLF gives a and b. A lone line feed does not split, so it would stay inside a line.
    QStringList result = QString::fromUtf8(text).split(QStringLiteral("\r\n"));
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

void GameFilesTest::executableDigestsAreTheVariants()
{
    // Comes first because the loop indexes the table up to this count.
    QCOMPARE(gameExeDigests.size(), GameBinaries::executableVariants);
    for (int variant = 0; variant < GameBinaries::executableVariants; ++variant)
        QCOMPARE(gameExeDigests.at(variant), md5(GameBinaries::executable(variant)));
    // A set drops duplicates, so equal sizes prove that no two variants share a digest and that a
    // digest names a single variant.
    QCOMPARE(QSet<QString>(gameExeDigests.begin(), gameExeDigests.end()).size(), GameBinaries::executableVariants);
}

void GameFilesTest::fontDigestsAreTheBuildsAndTheReplacement()
{
    const GameFileEntry &font = gameFiles[0];
    QCOMPARE(font.path, QStringLiteral("FONT\\ENGLISH.DPC"));
    // One digest for each build, in build order. They must differ, or the digest could not tell
    // which build is installed.
    QCOMPARE(font.unpatchedDigests, QVector<QString>({ md5(GameBinaries::englishFont(0)), md5(GameBinaries::englishFont(1)) }));
    QVERIFY(font.unpatchedDigests.at(0) != font.unpatchedDigests.at(1));
    const QString replacement = md5(GameBinaries::replacementFont());
    // Both builds receive the same replacement, so its digest stands in both places.
    QCOMPARE(font.patchedDigests, QVector<QString>({ replacement, replacement }));
    QVERIFY(!font.dynamic);
}

void GameFilesTest::fontResourceIsTheReplacement()
{
    const QString path = gameFileResources[0][0];
    QCOMPARE(path, QStringLiteral(":/files/Resource/gamefiles/ENGLISH.DPC"));
    QCOMPARE(gameFileResources[0][1], path);
    // A missing file has size 0, so this also shows that the resource was compiled in.
    QCOMPARE(QFileInfo(path).size(), qint64(5400576));
    QCOMPARE(fileMd5(path), gameFiles[0].patchedDigests.at(0));
}

void GameFilesTest::gameDataCompressesToAboutHalf_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("build0") << GameBinaries::englishFont(0);
    QTest::newRow("build1") << GameBinaries::englishFont(1);
    QTest::newRow("replacement") << GameBinaries::replacementFont();
    QTest::newRow("executable") << GameBinaries::executable(0);
}

void GameFilesTest::gameDataCompressesToAboutHalf()
{
    QFETCH(QByteArray, content);
    QVERIFY(qAbs(content.size() - GameBinaries::replacementSize) < 3000000);
    // For the replacement font of 5400576 bytes, the compressed size must lie between about 2.16
    // and 3.24 million bytes. Data of zeros would fall below that range and random data would stay
    // above it.
    const double ratio = double(qCompress(content, 9).size()) / content.size();
    QVERIFY2(ratio > 0.4 && ratio < 0.6, qPrintable(QString::number(ratio)));
}

void GameFilesTest::translationResourceIsInTheMergeFormat()
{
    const QByteArray text = resource(gameFileResources[1][0]);
    QCOMPARE(text, GameTexts::persianText());
    QVERIFY(!text.startsWith("\xef\xbb\xbf"));
    QTextCodec::ConverterState state;
    // The decoded text is thrown away; the call is made for the count of invalid characters that
    // it leaves in state.
    QTextCodec::codecForName("UTF-8")->toUnicode(text.constData(), text.size(), &state);
    QCOMPARE(state.invalidChars, 0);
    // Equal counts mean that each line feed has a carriage return before it.
    QCOMPARE(text.count('\n'), text.count("\r\n"));
    QVERIFY(text.endsWith("\r\n"));

    const QStringList all = lines(text);
    QCOMPARE(all.first(), QStringLiteral("FreeLanguage"));
    QCOMPARE(all.at(1), QStringLiteral("ResetEnumTT"));
    QCOMPARE(all.last(), QStringLiteral("EndLoadTT"));
    // The middle group is greedy and runs to the last quote that is followed by a space and a key
    // word, so quotes inside the text stay part of it.
    const QRegularExpression pattern(QStringLiteral("^(TT \\d+) \"(.*)\" (\\w+)$"));
    int patternLines = 0;
    for (const QString &line : all) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (!match.hasMatch())
            continue;
        ++patternLines;
        // Only spaces and the Arabic presentation forms, U+FB50 to U+FEFE, may appear. The
        // ordinary letter U+0627 would fail, as would ASCII and the byte order mark U+FEFF.
        for (const QChar c : match.captured(2))
            QVERIFY2(c == QLatin1Char(' ') || (c.unicode() >= 0xFB50 && c.unicode() < 0xFEFF), qPrintable(line));
    }
    // The loop skips lines that do not fit the pattern, so a damaged entry would go unnoticed
    // without this count.
    QCOMPARE(patternLines, 10581);
}

void GameFilesTest::translationCoversTheEnglishKeyWords()
{
    const QRegularExpression pattern(QStringLiteral("^(TT \\d+) \"(.*)\" (\\w+)$"));
    // Keeps the key words in file order with duplicates, so the final comparison demands the same
    // sequence in both languages and not just the same set.
    auto keyWords = [&](const QByteArray &text) {
        QStringList keys;
        for (const QString &line : lines(text)) {
            const QRegularExpressionMatch match = pattern.match(line);
            if (match.hasMatch())
                keys << match.captured(3);
        }
        return keys;
    };
    const QByteArray english = GameTexts::englishText();
    QVERIFY(!english.startsWith("\xef\xbb\xbf"));
    QCOMPARE(lines(english).first(), QStringLiteral("FreeLanguage"));
    QCOMPARE(lines(english).last(), QStringLiteral("EndLoadTT"));
    const QStringList englishKeys = keyWords(english);
    QCOMPARE(englishKeys.size(), 10581);
    QCOMPARE(keyWords(GameTexts::persianText()), englishKeys);
}

void GameFilesTest::everyResourcePathResolves()
{
    for (const QVector<QString> &perBuild : gameFileResources)
        for (const QString &path : perBuild)
            QVERIFY2(QFile::exists(path), qPrintable(path));
    // The translation has a single path, unlike the font's row, which is indexed by build.
    QCOMPARE(gameFileResources[1].size(), 1);
}

QTEST_GUILESS_MAIN(GameFilesTest)
#include "tst_gamefiles.moc"
