/*
 * Runs LineMerge::merge on real files in a temporary directory and judges it by the bytes left in
 * the game file and by the returned MergeResult. A test writes a resource file and a game file,
 * merges the first into the second in place, then reads the game file back. Success must come with
 * the digest of the rewritten file, failure with ok false and an empty digest. The tests share the
 * directory and its two file names, so each one writes its own input before it merges.
 */
#include "filebytes.h"
#include "filefunctions.h"
#include "linemerge.h"
#include "mounts.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// Qt Test runs the private slots in order of declaration and calls a slot ending in _data first,
// to supply the rows of the test it is named after. The plain private helpers are not run as
// tests.
class LineMergeTest : public QObject
{
    Q_OBJECT

private slots:
    void mergesLinesByKeyWord_data();
    void mergesLinesByKeyWord();
    void mergingTwiceGivesTheSameBytes();
    void byteOrderMarkMergesLikeTheSameFileWithout_data();
    void byteOrderMarkMergesLikeTheSameFileWithout();
    void brokenUtf16LeavesTheGameFileAlone_data();
    void brokenUtf16LeavesTheGameFileAlone();
    void mergeThatTranslatesNothingFails_data();
    void mergeThatTranslatesNothingFails();
    void bytesPassUnderAMultiByteLocale();
    void unreadableInputLeavesTheGameFileAlone_data();
    void unreadableInputLeavesTheGameFileAlone();
    void fullDiskFailsTheMerge();

private:
    MergeResult merge(const QByteArray &resource, const QByteArray &game);
    QString resourcePath() const;
    QString gamePath() const;

    // Lives as long as the test object, so files from one row are still there in the next until
    // they are overwritten.
    QTemporaryDir dir;
};

// Writes both inputs afresh, then merges. A failed write is reported like a failed merge, so a
// test that expects success stops at its check of ok.
MergeResult LineMergeTest::merge(const QByteArray &resource, const QByteArray &game)
{
    if (!writeBytes(resourcePath(), resource) || !writeBytes(gamePath(), game))
        return { false, QString() };
    return LineMerge::merge(resourcePath(), gamePath());
}

QString LineMergeTest::resourcePath() const
{
    return dir.filePath(QStringLiteral("translation.pc"));
}

QString LineMergeTest::gamePath() const
{
    return dir.filePath(QStringLiteral("tt01.pc"));
}

void LineMergeTest::mergesLinesByKeyWord_data()
{
    QTest::addColumn<QByteArray>("resource");
    QTest::addColumn<QByteArray>("game");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray persian = QStringLiteral("ﺳﻼﻡ ﺩﻧﯿﺎ").toUtf8();
    QTest::newRow("persianTextReplacesEnglish")
        << QByteArray("TT 12 \"" + persian + "\" GREETING\r\n")
        << QByteArray("TT 12 \"Hello world\" GREETING\r\n")
        << QByteArray("TT 12 \"" + persian + "\" GREETING\r\n");
    // The key word after the closing quote selects the line, but TT must also be followed by a
    // number: "TT x" stays although KNOWN has a translation.
    QTest::newRow("unknownKeyAndOtherLinesUnchanged")
        << QByteArray("FreeLanguage\r\nTT 1 \"" + persian + "\" KNOWN\r\nEndLoadTT\r\n")
        << QByteArray("FreeLanguage\r\nResetEnumTT\r\n\r\nTT 2 \"Other\" UNKNOWN\r\nTT 1 \"Known\" KNOWN\r\n"
                      "TT x \"Not a number\" KNOWN\r\nEndLoadTT\r\n")
        << QByteArray("FreeLanguage\r\nResetEnumTT\r\n\r\nTT 2 \"Other\" UNKNOWN\r\nTT 1 \"" + persian
                      + "\" KNOWN\r\nTT x \"Not a number\" KNOWN\r\nEndLoadTT\r\n");
    // The text runs from the first quote to the last, so one" and "two is replaced as a whole.
    QTest::newRow("textGroupIsGreedy")
        << QByteArray("TT 3 \"new\" KEY\r\n")
        << QByteArray("TT 3 \"one\" and \"two\" KEY\r\n")
        << QByteArray("TT 3 \"new\" KEY\r\n");
    // Only the key word is looked up. KEY first maps to "first", then to "second", and the game's
    // own number 7 is kept rather than the resource's 1 or 2.
    QTest::newRow("laterDuplicateKeyWins")
        << QByteArray("TT 1 \"first\" KEY\r\nTT 2 \"second\" KEY\r\n")
        << QByteArray("TT 7 \"old\" KEY\r\n")
        << QByteArray("TT 7 \"second\" KEY\r\n");
    // The markers belong to the text. Building the line with chained QString::arg calls would fill
    // them in.
    QTest::newRow("percentOneInsertedUnchanged")
        << QByteArray("TT 1 \"%1 " + persian + " %2\" COINS\r\n")
        << QByteArray("TT 1 \"%1 coins\" COINS\r\n")
        << QByteArray("TT 1 \"%1 " + persian + " %2\" COINS\r\n");
    QTest::newRow("lineFeedsComeBackAsCrLf")
        << QByteArray("TT 1 \"b\" K\n")
        << QByteArray("Head\nTT 1 \"a\" K\nTail\n")
        << QByteArray("Head\r\nTT 1 \"b\" K\r\nTail\r\n");
    QTest::newRow("missingFinalLineEndAdded")
        << QByteArray("TT 1 \"b\" K\r\n")
        << QByteArray("Head\r\nTT 1 \"a\" K")
        << QByteArray("Head\r\nTT 1 \"b\" K\r\n");
    // Bytes that are no valid UTF-8 must survive as they are.
    QTest::newRow("foreignBytesUnchanged")
        << QByteArray("TT 1 \"" + persian + "\" K\r\n")
        << QByteArray("Head \xE9\xFF\x80\xEF\xBB\xBF\r\nTT 2 \"caf\xE9\" OTHER\r\nTT 1 \"\xC3\" K\r\n")
        << QByteArray("Head \xE9\xFF\x80\xEF\xBB\xBF\r\nTT 2 \"caf\xE9\" OTHER\r\nTT 1 \"" + persian + "\" K\r\n");
    // Only LF and CR LF end a line: a lone CR is a byte of its line.
    QTest::newRow("loneCrStaysInItsLine")
        << QByteArray("TT 1 \"b\" K\r\n")
        << QByteArray("FreeLanguage\rComment\r\nTT 1 \"a\" K\r\n")
        << QByteArray("FreeLanguage\rComment\r\nTT 1 \"b\" K\r\n");
    // The first line holds a CR between two TT entries. If the text could run across it,
    // everything from a to c would count as the text of key L and be replaced by "l". The line
    // must stay whole, and only key M is translated.
    QTest::newRow("loneCrNeverJoinsTwoTtLines")
        << QByteArray("TT 1 \"k\" K\r\nTT 2 \"l\" L\r\nTT 3 \"m\" M\r\n")
        << QByteArray("TT 1 \"a\" K\rTT 2 \"c\" L\r\nTT 3 \"d\" M\r\n")
        << QByteArray("TT 1 \"a\" K\rTT 2 \"c\" L\r\nTT 3 \"m\" M\r\n");
    QTest::newRow("emptyLinesKeepTheirPlace")
        << QByteArray("TT 1 \"b\" K\r\n")
        << QByteArray("\r\n\r\nTT 1 \"a\" K\r\n\r\n")
        << QByteArray("\r\n\r\nTT 1 \"b\" K\r\n\r\n");
}

void LineMergeTest::mergesLinesByKeyWord()
{
    QFETCH(QByteArray, resource);
    QFETCH(QByteArray, game);
    QFETCH(QByteArray, expected);

    const MergeResult result = merge(resource, game);
    QVERIFY(result.ok);
    const QByteArray merged = readBytes(gamePath());
    QCOMPARE(merged, expected);
    // The digest must describe the file as rewritten, not the input.
    QCOMPARE(result.digest, fileMd5(gamePath()));
    // An MD5 is 16 bytes, so 32 hex digits. This also rules out two empty strings passing as equal
    // above.
    QCOMPARE(result.digest.size(), 32);
}

void LineMergeTest::mergingTwiceGivesTheSameBytes()
{
    // The game text below has bare LFs and no final line end, so the first merge changes line ends
    // as well as text. The second must find nothing left to change.
    const QByteArray resource = "TT 1 \"" + QStringLiteral("ﯾﮏ").toUtf8() + "\" ONE\r\nTT 2 \"x\" TWO\r\n";
    const MergeResult first = merge(resource, "A\nTT 1 \"one\" ONE\nTT 3 \"three\" THREE");
    QVERIFY(first.ok);
    const QByteArray once = readBytes(gamePath());
    // Called directly, because the helper would write the unmerged game file back first.
    const MergeResult second = LineMerge::merge(resourcePath(), gamePath());
    QVERIFY(second.ok);
    QCOMPARE(readBytes(gamePath()), once);
    QCOMPARE(second.digest, first.digest);
}

namespace {

// U+0D0A is "\r\n" in big-endian UTF-16 and U+200D holds '\r' in either
// order: their bytes must not be taken for line ends.
const QString markedText = QStringLiteral("TT 1 \"a\" K\r\n\u0D0A\u200D \uFEE3\uFE98\uFEE6\r\nTT 2 \"b\" L\r\n");

// Writes each 16-bit unit in the chosen byte order, without a mark: 'T' (U+0054) gives 00 54 in
// big-endian and 54 00 in little-endian. The callers put the mark in front.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xff);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

} // namespace

void LineMergeTest::byteOrderMarkMergesLikeTheSameFileWithout_data()
{
    QTest::addColumn<QByteArray>("marked");
    QTest::newRow("utf8") << QByteArray("\xEF\xBB\xBF" + markedText.toUtf8());
    QTest::newRow("utf16LittleEndian") << QByteArray("\xFF\xFE" + utf16(markedText, false));
    QTest::newRow("utf16BigEndian") << QByteArray("\xFE\xFF" + utf16(markedText, true));
}

// The mark chooses how the file is read and is no part of its first line;
// the rewritten file is UTF-8 without one.
void LineMergeTest::byteOrderMarkMergesLikeTheSameFileWithout()
{
    QFETCH(QByteArray, marked);
    const QByteArray resource = "TT 1 \"" + QStringLiteral("\uFEE3\uFE98\uFEE6").toUtf8() + "\" K\r\n";
    const MergeResult plain = merge(resource, markedText.toUtf8());
    QVERIFY(plain.ok);
    const QByteArray expected = readBytes(gamePath());
    // The game's first line has key K, so once merged it equals the resource line. This proves
    // that the reference was really translated and that nothing stands before its first line.
    QVERIFY(expected.startsWith(resource));

    const MergeResult result = merge(resource, marked);
    QVERIFY(result.ok);
    QCOMPARE(readBytes(gamePath()), expected);
    QCOMPARE(result.digest, plain.digest);
}

void LineMergeTest::brokenUtf16LeavesTheGameFileAlone_data()
{
    QTest::addColumn<QByteArray>("game");
    // The extra byte leaves half a 16-bit unit at the end.
    QTest::newRow("oddByteCount") << QByteArray("\xFF\xFE" + utf16(markedText, false) + "T");
    // In little-endian order 00 D8 is the high surrogate U+D800, and the 'T' after it is no low
    // surrogate. The length is given because a plain literal would end at its first zero byte.
    QTest::newRow("loneSurrogate") << QByteArray("\xFF\xFE" + utf16(markedText, false) + QByteArray("\x00\xD8T\x00", 4));
}

// Text that is no UTF-16 would come out with replacement characters in
// place of what the player had.
void LineMergeTest::brokenUtf16LeavesTheGameFileAlone()
{
    QFETCH(QByteArray, game);
    // The game text has a K line, so the failure cannot come from a lack of lines to translate.
    const MergeResult result = merge("TT 1 \"x\" K\r\n", game);
    QVERIFY(!result.ok);
    QVERIFY(result.digest.isEmpty());
    QCOMPARE(readBytes(gamePath()), game);
}

void LineMergeTest::mergeThatTranslatesNothingFails_data()
{
    QTest::addColumn<QByteArray>("game");
    // Without an LF the whole file is one line that starts with FreeLanguage, so its TT entry is
    // not recognised.
    QTest::newRow("crOnlyLineEnds") << QByteArray("FreeLanguage\rTT 1 \"a\" K\rEndLoadTT\r");
    QTest::newRow("empty") << QByteArray();
    // TT 1 shares its number with the resource line, but a number alone is no match.
    QTest::newRow("otherKeyWords") << QByteArray("TT 1 \"a\" OTHER\r\nTT 2 \"b\" WORDS\r\n");
    // Latin-1 bytes of even length that happen to start like a UTF-16 mark.
    QTest::newRow("latin1LooksLikeUtf16") << QByteArray("\xFF\xFETT 1 \"caf\xE9s\" K\r\n");
}

// Not one line of the game's text is recognised: it is not the text this
// translation is for, and must not be recorded as installed.
void LineMergeTest::mergeThatTranslatesNothingFails()
{
    QFETCH(QByteArray, game);
    // An odd length could be refused as broken UTF-16, and the row that starts with FF FE would
    // then fail for another reason than the one tested.
    QCOMPARE(game.size() % 2, 0);
    const MergeResult result = merge("TT 1 \"k\" K\r\n", game);
    QVERIFY(!result.ok);
    QVERIFY(result.digest.isEmpty());
    QCOMPARE(readBytes(gamePath()), game);
}

void LineMergeTest::bytesPassUnderAMultiByteLocale()
{
    const QByteArray resource = "TT 1 \"" + QStringLiteral("ﻣﺘﻦ").toUtf8() + "\" K\r\n";
    // 82 A0 is one character in Shift-JIS, and E9 opens a two-byte one that the quote cannot
    // complete. Neither is valid UTF-8, so a pass through the locale's codec could alter them.
    const QByteArray game = "TT 1 \"a\" K\r\nTT 2 \"\x82\xA0 caf\xE9\" L\r\n";
    const MergeResult underUtf8 = merge(resource, game);

    QTextCodec *const previous = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("Shift-JIS"));
    const MergeResult underShiftJis = merge(resource, game);
    // The codec is process-wide. It is restored before the checks because a failing QVERIFY
    // returns at once and would leave Shift-JIS set for later tests.
    QTextCodec::setCodecForLocale(previous);

    QVERIFY(underUtf8.ok);
    QVERIFY(underShiftJis.ok);
    // The second merge has overwritten the first result, so the two are compared by digest.
    QCOMPARE(underShiftJis.digest, underUtf8.digest);
    QCOMPARE(readBytes(gamePath()), QByteArray("TT 1 \"" + QStringLiteral("ﻣﺘﻦ").toUtf8() + "\" K\r\nTT 2 \"\x82\xA0 caf\xE9\" L\r\n"));
}

void LineMergeTest::unreadableInputLeavesTheGameFileAlone_data()
{
    QTest::addColumn<bool>("resourceMissing");
    QTest::newRow("resourceMissing") << true;
    QTest::newRow("gameFileIsADirectory") << false;
}

void LineMergeTest::unreadableInputLeavesTheGameFileAlone()
{
    QFETCH(bool, resourceMissing);
    const QByteArray game = "TT 1 \"a\" K\r\n";
    QVERIFY(writeBytes(resourcePath(), "TT 1 \"b\" K\r\n"));
    QVERIFY(writeBytes(gamePath(), game));
    const QString missingResource = dir.filePath(QStringLiteral("absent.pc"));
    const QString directory = dir.filePath(QStringLiteral("folder.pc"));
    // A directory exists at the path but cannot be read as a file.
    QVERIFY(QDir().mkpath(directory));

    const MergeResult result = resourceMissing ? LineMerge::merge(missingResource, gamePath())
                                               : LineMerge::merge(resourcePath(), directory);
    QVERIFY(!result.ok);
    QVERIFY(result.digest.isEmpty());
    QCOMPARE(readBytes(gamePath()), game);
    // The failed merge must not put a file in the directory's place.
    QVERIFY(QFileInfo(directory).isDir());
}

void LineMergeTest::fullDiskFailsTheMerge()
{
    if (!Mounts::available())
        QSKIP("needs root and mount to make a small tmpfs that fills up");
    // Declared before mounts, so that it is destroyed after it: locals go in reverse order.
    QTemporaryDir disk;
    Mounts mounts;
    QVERIFY(mounts.tmpfs(disk.path(), 64 * 1024));
    const QString game = disk.filePath(QStringLiteral("tt01.pc"));
    QVERIFY(writeBytes(game, "TT 1 \"a\" K\r\n"));
    // The resource lies outside the small disk. Its text of 102400 bytes cannot fit in the 65536
    // bytes of the tmpfs, so writing the merged game file must fail.
    QVERIFY(writeBytes(resourcePath(), "TT 1 \"" + QByteArray(100 * 1024, 'x') + "\" K\r\n"));

    const MergeResult result = LineMerge::merge(resourcePath(), game);
    QVERIFY(!result.ok);
    QVERIFY(result.digest.isEmpty());
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(LineMergeTest)
#include "tst_linemerge.moc"
