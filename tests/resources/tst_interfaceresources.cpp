/*
 * Checks the resources built into the program: pictures, fonts, the icon and the music, each
 * decoded and measured instead of merely found. The tables at the top name the expected files, and
 * the data-driven tests turn them into one row per file. The last test compares the same tables
 * with what the resource system lists, so the tables and the shipped files have to change
 * together. The music goes through the frame walker, which is in turn tested on damaged copies of
 * that music. Fonts registered by a test stay registered in the process.
 */
#include "fontsubstitution.h"
#include "mpegframes.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QRawFont>
#include <QThread>
#include <QtTest>

#include <algorithm>

namespace {

const QString musicPath = QStringLiteral(":/sounds/Resource/sounds/background_sound.mp3");
const QString iconPath = QStringLiteral(":/ico/velmor.ico");

// Every picture the window names, with the size it is drawn for.
struct Picture
{
    QString path;
    QSize size;
};

// Built once on the first call and then shared by reference. Both the size test and the
// completeness test read it, so a new picture needs one entry here, and a path listed twice makes
// the completeness test fail.
const QVector<Picture> &pictures()
{
    static const QVector<Picture> all = [] {
        QVector<Picture> list;
        for (const char *stem : {"ok", "ok_no_exe", "ok_exe_but_not_matched", "ok_gold", "error",
                                 "question_mark", "question_mark_mixed_files", "exclamation_mark",
                                 "hash_error", "install", "uninstall", "user", "Admin2", "noUpdate",
                                 "noInternet", "localInternet"})
            list.append({QStringLiteral(":/png/images/png/%1.png").arg(QLatin1String(stem)), QSize(40, 40)});
        for (const char *arrow : {"arrow_up", "arrow_down", "arrow_left", "arrow_right", "arrow_up_disabled",
                                  "arrow_down_disabled", "arrow_left_disabled", "arrow_right_disabled"})
            list.append({QStringLiteral(":/png/images/png/%1.png").arg(QLatin1String(arrow)), QSize(12, 12)});
        list += {
            {QStringLiteral(":/png/images/png/ok_end.png"), QSize(25, 21)},
            // twice the start page's 311 x 375 label, which scales it
            {QStringLiteral(":/png/images/png/Gamelogo.png"), QSize(622, 750)},
            {QStringLiteral(":/png/images/png/velmor_logo.png"), QSize(524, 330)},
            {QStringLiteral(":/ui/images/svg_icons/active_menu.svg"), QSize(5, 50)},
            {QStringLiteral(":/ui/images/svg_icons/icon_menu.svg"), QSize(18, 18)},
            {QStringLiteral(":/ui/images/svg_icons/icon_menu_close.svg"), QSize(18, 18)},
            {QStringLiteral(":/ui/images/svg_icons/icon_check.svg"), QSize(20, 20)},
            {QStringLiteral(":/ui/images/svg_icons/icon_patch.svg"), QSize(20, 20)},
            {QStringLiteral(":/ui/images/svg_icons/icon_info.svg"), QSize(20, 20)},
            {QStringLiteral(":/ui/images/svg_icons/icon_otherWorks.svg"), QSize(20, 20)},
            {QStringLiteral(":/ui/images/svg_icons/icon_telegram.svg"), QSize(20, 20)},
            {QStringLiteral(":/icons_svg/images/icons_svg/icon_minimize.svg"), QSize(12, 12)},
            {QStringLiteral(":/icons_svg/images/icons_svg/icon_close.svg"), QSize(12, 12)},
            {QStringLiteral(":/icons_svg/images/icons_svg/dark-mode.svg"), QSize(12, 12)},
            {QStringLiteral(":/icons_svg/images/icons_svg/light-mode.svg"), QSize(12, 12)},
            {QStringLiteral(":/icons_svg/images/icons_svg/speaker_on.svg"), QSize(16, 16)},
            {QStringLiteral(":/icons_svg/images/icons_svg/speaker_off.svg"), QSize(16, 16)},
            {QStringLiteral(":/icons_svg/images/icons_svg/ok_end.svg"), QSize(160, 160)},
        };
        return list;
    }();
    return all;
}

// The menu draws these through a SourceIn fill: only their alpha shows.
const QStringList tintedIcons = {
    QStringLiteral(":/png/images/png/ok_end.png"),
    QStringLiteral(":/ui/images/svg_icons/icon_menu.svg"),
    QStringLiteral(":/ui/images/svg_icons/icon_menu_close.svg"),
    QStringLiteral(":/ui/images/svg_icons/icon_check.svg"),
    QStringLiteral(":/ui/images/svg_icons/icon_patch.svg"),
    QStringLiteral(":/ui/images/svg_icons/icon_info.svg"),
    QStringLiteral(":/ui/images/svg_icons/icon_otherWorks.svg"),
    QStringLiteral(":/ui/images/svg_icons/icon_telegram.svg"),
};

// Tests refer to these by index: 0 is the regular Vazir, 1 the black one and 2 the YekanBakh file.
// Keep the order when adding a font.
const QStringList fontPaths = {
    QStringLiteral(":/font/Resource/font/Vazir.ttf"),
    QStringLiteral(":/font/Resource/font/Vazir-Black.ttf"),
    QStringLiteral(":/font/Resource/font/YekanBakh.ttf"),
};

// One pixel format for all pictures lets the tests read alpha the same way whatever the file
// stored. A picture that fails to load stays a null image.
QImage loadArgb(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// Counts pixels whose alpha is above 128 of 255, so faint antialiased edges are left out. A null
// image has no rows and gives 0.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers have to
// check the content they get.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestInterfaceResources : public QObject
{
    Q_OBJECT

private slots:
    void picturesLoadAtTheirSizes_data();
    void picturesLoadAtTheirSizes();
    void tintedIconsHaveTransparentGround_data();
    void tintedIconsHaveTransparentGround();
    void activeMarkerHasConcaveCorners();
    void fontsRegisterTheirFamilies_data();
    void fontsRegisterTheirFamilies();
    void vazirBlackIsTheBlackWeight();
    void yekanBakhResolvesToTheShippedFace();
    void iconHoldsFourSizes();
    void musicIsAStereoLayer3LoopOfHalfAMinuteOrMore();
    void frameWalkRejectsDamagedStreams_data();
    void frameWalkRejectsDamagedStreams();
    void resourcesReadTheSameFromAWorkerThread();
    void everyInterfaceResourceIsChecked();
};

void TestInterfaceResources::picturesLoadAtTheirSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // The path doubles as the row name, so a failure names the picture at fault.
    for (const Picture &p : pictures())
        QTest::newRow(qPrintable(p.path)) << p.path << p.size;
}

void TestInterfaceResources::picturesLoadAtTheirSizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QImageReader reader(path);
    // Asked before read(), this is the size the file announces; the decoded image is compared
    // separately below, since a damaged file can announce one size and fail to decode.
    QCOMPARE(reader.size(), size);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    // A picture that decodes to nothing visible would pass the size check.
    QVERIFY(opaquePixels(image.convertToFormat(QImage::Format_ARGB32)) > 0);
}

void TestInterfaceResources::tintedIconsHaveTransparentGround_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : tintedIcons)
        QTest::newRow(qPrintable(path)) << path;
}

void TestInterfaceResources::tintedIconsHaveTransparentGround()
{
    QFETCH(QString, path);
    const QImage image = loadArgb(path);
    // False for a null image, so a picture that did not load stops here, before any pixel is read.
    QVERIFY(image.hasAlphaChannel());
    // A filled ground would be tinted too and show as a solid block.
    const int w = image.width() - 1, h = image.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    // Beyond clear corners, less than half the area may be opaque: for a 20 x 20 icon, fewer than
    // 200 pixels. This catches a rounded ground that leaves just the corners free.
    QVERIFY(opaquePixels(image) < image.width() * image.height() / 2);
}

void TestInterfaceResources::activeMarkerHasConcaveCorners()
{
    const QImage marker = loadArgb(QStringLiteral(":/ui/images/svg_icons/active_menu.svg"));
    QCOMPARE(marker.size(), QSize(5, 50));
    // Above and below the tab the strip curves from its left edge out to the
    // right edge, the page's side.
    for (const int y : {0, 3, 46, 49})
        QCOMPARE(qAlpha(marker.pixel(0, y)), 0);
    // Column 4 is the right edge of the 5 pixel strip, and rows 3 and 46 mirror each other in its
    // 50 rows. With column 0 clear in the same rows, the curve must run from left to right.
    for (const int y : {3, 46})
        QCOMPARE(qAlpha(marker.pixel(4, y)), 255);
    // Beside the tab (y 5 to 45) the strip is solid.
    for (int y = 5; y < 45; ++y)
        for (int x = 0; x < 5; ++x)
            QCOMPARE(qAlpha(marker.pixel(x, y)), 255);
}

void TestInterfaceResources::fontsRegisterTheirFamilies_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("family");
    QTest::newRow("Vazir") << fontPaths[0] << QStringLiteral("Vazir");
    QTest::newRow("Vazir-Black") << fontPaths[1] << QStringLiteral("Vazir");
    // The family stored in this file differs from its file name, which is why the interface needs
    // a font substitution to reach it.
    QTest::newRow("YekanBakh") << fontPaths[2] << QStringLiteral("Sahel");
}

void TestInterfaceResources::fontsRegisterTheirFamilies()
{
    QFETCH(QString, path);
    QFETCH(QString, family);
    // The id is negative when the font cannot be loaded; otherwise it gives access to the families
    // of this one file, apart from fonts installed on the machine.
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY(id >= 0);
    QVERIFY2(QFontDatabase::applicationFontFamilies(id).contains(family),
             qPrintable(QFontDatabase::applicationFontFamilies(id).join(QLatin1Char(','))));
    // The interface is Persian: the letters Arabic lacks must be there.
    const QRawFont raw(readAll(path), 12);
    QVERIFY(raw.isValid());
    // The raw font is built from the file's own bytes, so no fallback font of the platform can
    // supply a missing letter.
    for (const QChar c : QStringLiteral("پچژگی۰۱۲۹"))
        QVERIFY2(raw.supportsCharacter(c), qPrintable(QString(c)));
}

void TestInterfaceResources::vazirBlackIsTheBlackWeight()
{
    // usWeightClass, bytes 4 and 5 of the OS/2 table: 400 regular, 900 black.
    const auto weightClass = [](const QString &path) {
        const QByteArray os2 = QRawFont(readAll(path), 12).fontTable("OS/2");
        // The two bytes are big-endian: 0x03 0x84 gives 3 * 256 + 132 = 900. Without the unsigned
        // casts, 0x84 could be sign-extended and spoil the upper bits. A missing or short table
        // gives -1, which matches neither expected weight.
        return os2.size() < 6 ? -1 : (static_cast<unsigned char>(os2[4]) << 8) | static_cast<unsigned char>(os2[5]);
    };
    QCOMPARE(weightClass(fontPaths[0]), 400);
    // Both Vazir files register the same family name, so the weight is what tells them apart when
    // a font is requested.
    QCOMPARE(weightClass(fontPaths[1]), 900);
}

void TestInterfaceResources::yekanBakhResolvesToTheShippedFace()
{
    // Registered before the lookup below, because a substitute can be resolved only if its family
    // is known to the font database.
    const int id = QFontDatabase::addApplicationFont(fontPaths[2]);
    QVERIFY(id >= 0);
    substituteYekanBakh();
    // The substitute must be the family the resource really holds, or the
    // finish page falls back to whatever the platform offers.
    const QString shipped = QFontDatabase::applicationFontFamilies(id).value(0);
    // QFontInfo reports the font really chosen, whereas QFont::family() would just repeat the name
    // asked for.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Yekan Bakh"), 29)).family(), shipped);
}

void TestInterfaceResources::iconHoldsFourSizes()
{
    QImageReader reader(iconPath);
    QCOMPARE(reader.imageCount(), 4);
    QList<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // Square images let the width alone stand for the size in the list below.
        QCOMPARE(image.width(), image.height());
        QVERIFY(opaquePixels(image.convertToFormat(QImage::Format_ARGB32)) > 0);
        sides.append(image.width());
    }
    // Sorted so that the order of the images inside the icon file does not matter.
    std::sort(sides.begin(), sides.end());
    QCOMPARE(sides, QList<int>({16, 32, 48, 256}));
    QVERIFY(QIcon(iconPath).availableSizes().contains(QSize(256, 256)));
}

void TestInterfaceResources::musicIsAStereoLayer3LoopOfHalfAMinuteOrMore()
{
    const MpegStreamInfo info = walkMpegLayer3(readAll(musicPath));
    QVERIFY2(info.error.isEmpty(), qPrintable(info.error));
    QCOMPARE(info.sampleRate, 44100);
    QVERIFY(info.stereo);
    // A frame lasts 1152 / 44100 s, about 26 ms, so the range allows 1149 to 2335 frames. The
    // measured length is printed on failure.
    QVERIFY2(info.seconds() >= 30 && info.seconds() <= 61, qPrintable(QString::number(info.seconds())));
}

void TestInterfaceResources::frameWalkRejectsDamagedStreams_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    const QByteArray music = readAll(musicPath);
    // One byte more inside a frame puts every later frame head off by one.
    QByteArray shifted = music;
    // Works on a copy: QByteArray shares its data until written to, so the original music stays
    // intact for the other rows.
    shifted.insert(music.size() / 2, '\0');
    // The first frame turned mono disagrees with the stereo frames after it.
    QByteArray mono = music;
    // Byte 3 ends the first frame's header, provided the stream starts with a frame and not with
    // an ID3v2 tag. Setting its top two bits selects mono, as in 0x64 | 0xc0 = 0xe4. The walk
    // accepts this frame as the format and reports the second.
    mono[3] = char(mono[3] | 0xc0);
    QTest::newRow("cutShort") << music.left(music.size() - 100) << QStringLiteral("cut short");
    // Which check fails depends on the bytes met at the shifted position, so this row asks just
    // for the part that the header errors and the cut-short error share.
    QTest::newRow("frameHeadMissed") << shifted << QStringLiteral("at byte");
    QTest::newRow("monoFrame") << mono << QStringLiteral("format changes");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("no frames");
}

void TestInterfaceResources::frameWalkRejectsDamagedStreams()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    const MpegStreamInfo info = walkMpegLayer3(data);
    // Compared by substring because the full message also carries a byte position.
    QVERIFY2(info.error.contains(error), qPrintable(info.error));
}

void TestInterfaceResources::resourcesReadTheSameFromAWorkerThread()
{
    const QStringList paths = QStringList{musicPath, iconPath} + fontPaths
                              + QStringList{pictures().first().path};
    QHash<QString, QByteArray> inWorker;
    QImage pictureInWorker;
    // The lambda writes to locals of this function by reference, so they must not be touched here
    // until wait() has returned. The thread object belongs to the caller and is deleted below.
    QThread *worker = QThread::create([&] {
        for (const QString &path : paths)
            inWorker.insert(path, readAll(path));
        // Relies on the picture being the last entry of the list.
        pictureInWorker = QImage(paths.last());
    });
    worker->start();
    QVERIFY(worker->wait());
    delete worker;
    for (const QString &path : paths) {
        // Two failed reads would compare as equal, so the content must first be shown not to be
        // empty.
        QVERIFY2(!inWorker.value(path).isEmpty(), qPrintable(path));
        QCOMPARE(inWorker.value(path), readAll(path));
    }
    QCOMPARE(pictureInWorker, QImage(paths.last()));
}

void TestInterfaceResources::everyInterfaceResourceIsChecked()
{
    QStringList checked = QStringList{musicPath, iconPath} + fontPaths;
    for (const Picture &p : pictures())
        checked.append(p.path);
    QStringList shipped;
    // No table entry lies under :/images_svg; it is searched as well so that a file added there
    // makes the test fail.
    for (const char *prefix : {":/font", ":/ico", ":/png", ":/ui", ":/icons_svg", ":/images_svg", ":/sounds"}) {
        QDirIterator it(QString::fromLatin1(prefix), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            shipped.append(it.next());
    }
    checked.sort();
    shipped.sort();
    // Fails both ways: for a shipped file no table names, and for a named file that is not
    // shipped.
    QCOMPARE(shipped, checked);
}

QTEST_MAIN(TestInterfaceResources)
#include "tst_interfaceresources.moc"
