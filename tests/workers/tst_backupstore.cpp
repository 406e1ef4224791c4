/*
 * Checks how backup images are packed, unpacked, loaded, located and removed, and how a write
 * fails on a full disk. An image is a four-byte big-endian size followed by a zlib stream, the
 * layout of qCompress, and the tests expect the two to agree. An empty file is the special case of
 * a header with no stream. Several tests start with a filled output buffer, which shows that the
 * call replaces or empties it. The tests share no state, so their order does not matter.
 */
#include "backupstore.h"
#include "checkedfile.h"
#include "filebytes.h"
#include "mounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Lets QtTest store this enum in a data column and fetch it again.
Q_DECLARE_METATYPE(BackupStore::LoadStatus)

class BackupStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void headerHoldsTheSizeBigEndian();
    void emptyFileIsTheHeaderAlone();
    void forgedImagesAreRejected_data();
    void forgedImagesAreRejected();
    void loadTellsMissingFromUnusable();
    void loadTakesOnlyAWholeImage_data();
    void loadTakesOnlyAWholeImage();
    void pathsKeepPercentSignsOfTheFolder();
    void linkedBackupFolderIsRemovedAsALink();
    void linkInsideTheFolderIsNotFollowed();
    void fileNamedLikeTheFolderIsLeftAlone();
    void writeToAFullDiskFails();
};

void BackupStoreTest::headerHoldsTheSizeBigEndian()
{
    QByteArray content(1000, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    const QByteArray image = BackupStore::pack(content, 9);
    // 0x3e8 is 1000, the size of content, most significant byte first.
    QCOMPARE(image.left(4), QByteArray::fromHex("000003e8"));
    // Both directions are tried against Qt, so images made by either side can be read by the
    // other.
    QCOMPARE(qUncompress(image), content);

    QByteArray unpacked;
    QVERIFY(BackupStore::unpack(qCompress(content, 9), unpacked));
    QCOMPARE(unpacked, content);
}

void BackupStoreTest::emptyFileIsTheHeaderAlone()
{
    const QByteArray image = BackupStore::pack(QByteArray(), 9);
    QCOMPARE(image, QByteArray(4, '\0'));
    QByteArray unpacked("x");
    QVERIFY(BackupStore::unpack(image, unpacked));
    QVERIFY(unpacked.isEmpty());
}

// QtTest calls forgedImagesAreRejected() once for each row added here. Several rows join a false
// header to the stream of a valid image, whose own header mid(4) cuts off.
void BackupStoreTest::forgedImagesAreRejected_data()
{
    QTest::addColumn<QByteArray>("image");

    QByteArray content(200000, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((i * 31) ^ (i >> 5));
    // 200000 is 0x30d40, so a header of 00030d41 claims one byte too many and 00030d3f one too
    // few.
    const QByteArray valid = qCompress(content, 9);

    QTest::newRow("emptyFile") << QByteArray();
    // The length is given because the literal holds zero bytes, at which a plain constructor would
    // stop.
    QTest::newRow("shorterThanHeader") << QByteArray("\0\0\x03", 3);
    QTest::newRow("sizeHeaderAllOnes") << QByteArray::fromHex("ffffffff") + valid.mid(4);
    QTest::newRow("sizeHeaderBeyondStream") << QByteArray::fromHex("0fffffff") + valid.mid(4, 64);
    QTest::newRow("streamEndsEarly") << valid.left(valid.size() / 2);
    QTest::newRow("headerOnlyButSizeClaimed") << QByteArray::fromHex("000003e8");
    QTest::newRow("sizeOneMoreThanStream") << QByteArray::fromHex("00030d41") + valid.mid(4);
    QTest::newRow("streamLongerThanSize") << QByteArray::fromHex("00030d3f") + valid.mid(4);
    QTest::newRow("notAZlibStream") << QByteArray::fromHex("00000010") + QByteArray(64, 'z');
    // A 64 MB run of zeros squeezed into about 64 KB that claims to be tiny.
    QTest::newRow("bombBehindSmallHeader") << QByteArray::fromHex("00000400") + qCompress(QByteArray(64 << 20, '\0'), 9).mid(4);
}

void BackupStoreTest::forgedImagesAreRejected()
{
    QFETCH(QByteArray, image);
    // A refused image must also clear what the caller's buffer held.
    QByteArray content("left over");
    QVERIFY(!BackupStore::unpack(image, content));
    QVERIFY(content.isEmpty());
}

void BackupStoreTest::loadTellsMissingFromUnusable()
{
    QTemporaryDir dir;
    QByteArray content;
    QCOMPARE(BackupStore::load(dir.filePath(QStringLiteral("absent.kx")), content), BackupStore::LoadStatus::CannotOpen);
    // A folder under the backup's name counts as unopenable too, not as damaged.
    QCOMPARE(BackupStore::load(dir.path(), content), BackupStore::LoadStatus::CannotOpen);

    const QString forged = dir.filePath(QStringLiteral("forged.kx"));
    // This file opens but claims 4294967295 bytes, so it is a bad image rather than a missing one.
    QVERIFY(writeBytes(forged, QByteArray::fromHex("ffffffff78da")));
    QCOMPARE(BackupStore::load(forged, content), BackupStore::LoadStatus::Unusable);

    QVERIFY(writeBytes(forged, BackupStore::pack("game bytes", 9)));
    QCOMPARE(BackupStore::load(forged, content), BackupStore::LoadStatus::Loaded);
    QCOMPARE(content, QByteArray("game bytes"));
}

// The backup of an empty game file is its header alone and loads as an empty
// file; an image shorter than that, or one whose stream does not match its
// header, is no backup.
void BackupStoreTest::loadTakesOnlyAWholeImage_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<BackupStore::LoadStatus>("status");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("emptyGameFile") << BackupStore::pack(QByteArray(), 9) << BackupStore::LoadStatus::Loaded << QByteArray();
    QTest::newRow("oneByteGameFile") << BackupStore::pack("x", 9) << BackupStore::LoadStatus::Loaded << QByteArray("x");
    QTest::newRow("emptyImage") << QByteArray() << BackupStore::LoadStatus::Unusable << QByteArray();
    QTest::newRow("headerCutShort") << QByteArray(3, '\0') << BackupStore::LoadStatus::Unusable << QByteArray();
    // A size of zero is accepted only for the header alone; with a stream behind it the image is
    // refused.
    QTest::newRow("zeroSizeWithAStream") << QByteArray(4, '\0') + BackupStore::pack("x", 9).mid(4)
                                         << BackupStore::LoadStatus::Unusable << QByteArray();
}

void BackupStoreTest::loadTakesOnlyAWholeImage()
{
    QFETCH(QByteArray, image);
    QFETCH(BackupStore::LoadStatus, status);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BACKUP-1.kx"));
    QVERIFY(writeBytes(path, image));
    // The unusable rows expect empty content, so load must clear this.
    QByteArray loaded("left over");
    QCOMPARE(BackupStore::load(path, loaded), status);
    QCOMPARE(loaded, content);
}

void BackupStoreTest::pathsKeepPercentSignsOfTheFolder()
{
    // With chained arg() calls the %2 in the folder would be taken for a placeholder: index 1
    // would turn "100%2 off" into "1001 off".
    const QString folder = QStringLiteral("/games/100%2 off");
    QCOMPARE(BackupStore::backupPath(folder, 1), QStringLiteral("/games/100%2 off/Velmor_Backup/BACKUP-1.kx"));
    QCOMPARE(BackupStore::noticePath(folder), QStringLiteral("/games/100%2 off/Velmor_Backup/dont_touch_anything.txt"));
    QCOMPARE(BackupStore::informationPath(folder), QStringLiteral("/games/100%2 off/Velmor_Backup/Velmor-Information.json"));
}

void BackupStoreTest::linkedBackupFolderIsRemovedAsALink()
{
    QTemporaryDir game;
    QTemporaryDir outside;
    const QString kept = outside.filePath(QStringLiteral("player-save.dat"));
    QVERIFY(writeBytes(kept, "precious"));
    const QString link = BackupStore::folderPath(game.path());
    QVERIFY(QFile::link(outside.path(), link));

    QVERIFY(BackupStore::removeFolder(link));
    QVERIFY(!QFileInfo(link).exists());
    // exists() follows links and is also false for a dangling one, so the link itself is checked
    // separately.
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(kept), QByteArray("precious"));
}

void BackupStoreTest::linkInsideTheFolderIsNotFollowed()
{
    QTemporaryDir game;
    QTemporaryDir outside;
    const QString kept = outside.filePath(QStringLiteral("player-save.dat"));
    QVERIFY(writeBytes(kept, "precious"));
    const QString folder = BackupStore::folderPath(game.path());
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeBytes(BackupStore::backupPath(game.path(), 0), "x"));
    QVERIFY(QFile::link(outside.path(), folder + QStringLiteral("/elsewhere")));

    QVERIFY(BackupStore::removeFolder(folder));
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(readBytes(kept), QByteArray("precious"));
}

void BackupStoreTest::fileNamedLikeTheFolderIsLeftAlone()
{
    QTemporaryDir game;
    const QString folder = BackupStore::folderPath(game.path());
    QVERIFY(writeBytes(folder, "not a folder"));
    // A file in the folder's place counts as success, since there is no folder to remove.
    QVERIFY(BackupStore::removeFolder(folder));
    QCOMPARE(readBytes(folder), QByteArray("not a folder"));
}

void BackupStoreTest::writeToAFullDiskFails()
{
    if (!Mounts::available())
        QSKIP("needs root and mount to make a small tmpfs that fills up");
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed before the temporary directory is.
    Mounts mounts;
    QVERIFY(mounts.tmpfs(dir.path(), 64 * 1024));
    QFile file(dir.filePath(QStringLiteral("BACKUP-0.kx")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 100 KiB cannot fit into 64 KiB, so some write or flush has to fail, and writeAll must report
    // it.
    QVERIFY(!CheckedFile::writeAll(file, QByteArray(100 * 1024, 'a')));
    // The failed writeAll is expected to have closed the file itself.
    QVERIFY(!file.isOpen());

}

QTEST_GUILESS_MAIN(BackupStoreTest)
#include "tst_backupstore.moc"
