#include "filebytes.h"
#include "filefunctions.h"
#include "linemerge.h"
#include "mounts.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

class LineMergeTest : public QObject
{
    Q_OBJECT

private slots:
    void mergesLinesByKeyWord_data();
    void mergesLinesByKeyWord();
    void mergingTwiceGivesTheSameBytes();
    void bytesPassUnderAMultiByteLocale();
    void unreadableInputLeavesTheGameFileAlone_data();
    void unreadableInputLeavesTheGameFileAlone();
    void fullDiskFailsTheMerge();

private:
    MergeResult merge(const QByteArray &resource, const QByteArray &game);
    QString resourcePath() const;
    QString gamePath() const;

    QTemporaryDir dir;
};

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
    QTest::newRow("unknownKeyAndOtherLinesUnchanged")
        << QByteArray("FreeLanguage\r\nTT 1 \"" + persian + "\" KNOWN\r\nEndLoadTT\r\n")
        << QByteArray("FreeLanguage\r\nResetEnumTT\r\n\r\nTT 2 \"Other\" UNKNOWN\r\nTT 1 \"Known\" KNOWN\r\n"
                      "TT x \"Not a number\" KNOWN\r\nEndLoadTT\r\n")
        << QByteArray("FreeLanguage\r\nResetEnumTT\r\n\r\nTT 2 \"Other\" UNKNOWN\r\nTT 1 \"" + persian
                      + "\" KNOWN\r\nTT x \"Not a number\" KNOWN\r\nEndLoadTT\r\n");
    QTest::newRow("textGroupIsGreedy")
        << QByteArray("TT 3 \"new\" KEY\r\n")
        << QByteArray("TT 3 \"one\" and \"two\" KEY\r\n")
        << QByteArray("TT 3 \"new\" KEY\r\n");
    QTest::newRow("laterDuplicateKeyWins")
        << QByteArray("TT 1 \"first\" KEY\r\nTT 2 \"second\" KEY\r\n")
        << QByteArray("TT 7 \"old\" KEY\r\n")
        << QByteArray("TT 7 \"second\" KEY\r\n");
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
    // Bytes that are no valid UTF-8, and a byte-order mark, must survive as they are.
    QTest::newRow("foreignBytesUnchanged")
        << QByteArray("TT 1 \"" + persian + "\" K\r\n")
        << QByteArray("\xEF\xBB\xBFHead \xE9\xFF\x80\r\nTT 2 \"caf\xE9\" OTHER\r\nTT 1 \"\xC3\" K\r\n")
        << QByteArray("\xEF\xBB\xBFHead \xE9\xFF\x80\r\nTT 2 \"caf\xE9\" OTHER\r\nTT 1 \"" + persian + "\" K\r\n");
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
    QCOMPARE(result.digest, fileMd5(gamePath()));
    QCOMPARE(result.digest.size(), 32);
}

void LineMergeTest::mergingTwiceGivesTheSameBytes()
{
    const QByteArray resource = "TT 1 \"" + QStringLiteral("ﯾﮏ").toUtf8() + "\" ONE\r\nTT 2 \"x\" TWO\r\n";
    const MergeResult first = merge(resource, "A\nTT 1 \"one\" ONE\nTT 3 \"three\" THREE");
    QVERIFY(first.ok);
    const QByteArray once = readBytes(gamePath());
    const MergeResult second = LineMerge::merge(resourcePath(), gamePath());
    QVERIFY(second.ok);
    QCOMPARE(readBytes(gamePath()), once);
    QCOMPARE(second.digest, first.digest);
}

void LineMergeTest::bytesPassUnderAMultiByteLocale()
{
    const QByteArray resource = "TT 1 \"" + QStringLiteral("ﻣﺘﻦ").toUtf8() + "\" K\r\n";
    const QByteArray game = "TT 1 \"a\" K\r\nTT 2 \"\x82\xA0 caf\xE9\" L\r\n";
    const MergeResult underUtf8 = merge(resource, game);

    QTextCodec *const previous = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("Shift-JIS"));
    const MergeResult underShiftJis = merge(resource, game);
    QTextCodec::setCodecForLocale(previous);

    QVERIFY(underUtf8.ok);
    QVERIFY(underShiftJis.ok);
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
    QVERIFY(QDir().mkpath(directory));

    const MergeResult result = resourceMissing ? LineMerge::merge(missingResource, gamePath())
                                               : LineMerge::merge(resourcePath(), directory);
    QVERIFY(!result.ok);
    QVERIFY(result.digest.isEmpty());
    QCOMPARE(readBytes(gamePath()), game);
    QVERIFY(QFileInfo(directory).isDir());
}

void LineMergeTest::fullDiskFailsTheMerge()
{
    if (!Mounts::available())
        QSKIP("needs root and mount to make a small tmpfs that fills up");
    QTemporaryDir disk;
    Mounts mounts;
    QVERIFY(mounts.tmpfs(disk.path(), 64 * 1024));
    const QString game = disk.filePath(QStringLiteral("tt01.pc"));
    QVERIFY(writeBytes(game, "TT 1 \"a\" K\r\n"));
    QVERIFY(writeBytes(resourcePath(), "TT 1 \"" + QByteArray(100 * 1024, 'x') + "\" K\r\n"));

    const MergeResult result = LineMerge::merge(resourcePath(), game);
    QVERIFY(!result.ok);
    QVERIFY(result.digest.isEmpty());
}

QTEST_GUILESS_MAIN(LineMergeTest)
#include "tst_linemerge.moc"
