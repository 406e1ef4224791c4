/*
 * Checks two helpers: splitTotal(), which divides a total into whole steps, and fileMd5(), which
 * gives a file's digest as lowercase hex. Both are driven by data tables, and failed reads have a
 * test of their own. Files are created in a temporary folder that lives as long as the test
 * object.
 */
#include "filefunctions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class FileFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    void splitTotalAddsUp_data();
    void splitTotalAddsUp();
    void fileMd5_data();
    void fileMd5();
    void fileMd5OfAReadErrorIsNull();

private:
    QTemporaryDir dir;
};

void FileFunctionsTest::splitTotalAddsUp_data()
{
    QTest::addColumn<double>("parts");
    QTest::addColumn<double>("total");
    QTest::addColumn<QVector<int>>("steps");
    // 25 / 2 is 12.5, which rounds up to 13, and the last step takes the remaining 12.
    QTest::newRow("halfGoesUp") << 2.0 << 25.0 << QVector<int>({ 13, 12 });
    QTest::newRow("even") << 2.0 << 60.0 << QVector<int>({ 30, 30 });
    QTest::newRow("restore") << 2.0 << 70.0 << QVector<int>({ 35, 35 });
    // Here the rounded step is 3 and the last one takes 10 - 6 = 4. In the next row 2.5 rounds up
    // to 3, which leaves 10 - 9 = 1.
    QTest::newRow("lastTakesMore") << 3.0 << 10.0 << QVector<int>({ 3, 3, 4 });
    QTest::newRow("lastTakesLess") << 4.0 << 10.0 << QVector<int>({ 3, 3, 3, 1 });
    QTest::newRow("single") << 1.0 << 40.0 << QVector<int>({ 40 });
}

void FileFunctionsTest::splitTotalAddsUp()
{
    QFETCH(double, parts);
    QFETCH(double, total);
    QFETCH(QVector<int>, steps);
    QCOMPARE(splitTotal(parts, total), steps);
}

void FileFunctionsTest::fileMd5_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << "empty" << QByteArray() << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("lowercase") << "text" << QByteArray("The quick brown fox jumps over the lazy dog")
                               << "9e107d9d372bb6826bd81d3542a419d6";
    // Many chunks and a short last one.
    QTest::newRow("chunks") << "big" << QByteArray(8192 * 3 + 5, 'x')
                            << QString::fromLatin1(QCryptographicHash::hash(QByteArray(8192 * 3 + 5, 'x'),
                                                                            QCryptographicHash::Md5).toHex());
    // The empty name tells the test to write no file, and the null digest is what it then expects.
    QTest::newRow("missing") << "" << QByteArray() << QString();
}

void FileFunctionsTest::fileMd5()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, digest);
    QString path = dir.filePath(QStringLiteral("missing"));
    if (!name.isEmpty()) {
        path = dir.filePath(name);
        // The file is closed at the end of this block, which flushes its buffer before fileMd5()
        // reads the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
    }
    const QString result = ::fileMd5(path);
    QCOMPARE(result, digest);
    // QString compares null and empty as equal, so the line above cannot tell a failed read from
    // an empty digest.
    QCOMPARE(result.isNull(), digest.isNull());
}

void FileFunctionsTest::fileMd5OfAReadErrorIsNull()
{
    // A directory cannot be opened for reading as a file, so this covers a failure to open; the
    // check below covers a failure after opening.
    QVERIFY(::fileMd5(dir.path()).isNull());
    // The process's own memory opens but its first page cannot be read.
    if (!QFile::exists(QStringLiteral("/proc/self/mem")))
        QSKIP("no /proc/self/mem to fail a read");
    QVERIFY(::fileMd5(QStringLiteral("/proc/self/mem")).isNull());
}

QTEST_GUILESS_MAIN(FileFunctionsTest)
#include "tst_filefunctions.moc"
