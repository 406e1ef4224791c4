#include "installer.h"

#include "currentdirectory.h"
#include "demogamefolder.h"
#include "desktoptheme.h"
#include "networkanswer.h"
#include "pause.h"
#include "pausegate.h"
#include "pixels.h"
#include "questionanswerer.h"
#include "workerthread.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

// Runs on a real X display (tools/screenshot starts Xvfb): shows the window
// and saves what the X server shows of it, once per theme, for a person to
// look at. SCREENSHOT_DIR names the folder for the pictures.
class ScreenshotTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void persianLabelsUseVazirRightToLeft();
    void screenshotOfAnalysisRows();
    void screenshotOfEachTheme();
    void screenshotOfProcessPageOnDemoGame();
    void updateRowShowsItsWholePicture();

private:
    static void shootEachTheme(const QString &prefix);
    static void saveShot(QWidget &window, const QString &name, QImage *shot = nullptr);

    QTemporaryDir gameFolder;
    const QuestionAnswerer unanswered;
};

void ScreenshotTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display; run tools/screenshot");
    for (const char *font : {":/font/Resource/font/Vazir.ttf", ":/font/Resource/font/Vazir-Black.ttf",
                             ":/font/Resource/font/YekanBakh.ttf"})
        QVERIFY(QFontDatabase::addApplicationFont(QString::fromLatin1(font)) >= 0);
    Platform::DesktopTheme::setDarkThemeQuery([] { return false; });
    QVERIFY(QDir::setCurrent(gameFolder.path()));
}

void ScreenshotTest::init()
{
    Platform::setPauseHook([](int) {});
}

void ScreenshotTest::persianLabelsUseVazirRightToLeft()
{
    Installer window;
    auto *label = window.findChild<QLabel *>(QStringLiteral("Game_exist_lbl"));
    QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Vazir"));
    QVERIFY(label->text().isRightToLeft());
}

namespace {

// Whether a widget has been painted since it was last restyled, or since the
// watch began: only then does the X display show its present look.
class PaintWatch final : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted() const { return paintedSinceRestyle; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            paintedSinceRestyle = false;
        else if (event->type() == QEvent::Paint)
            paintedSinceRestyle = true;
        return false;
    }

private:
    bool paintedSinceRestyle = false;
};

QRect rectIn(const QWidget &window, const QWidget &widget)
{
    return QRect(widget.mapTo(&window, QPoint()), widget.size());
}

// How much of each pixel of an area a drawn shape covers, from 0 (the area's
// corner colour) to 1 (its brightest), so that a light shape drawn over two
// themes' backgrounds compares alike.
QVector<qreal> shapeCoverage(const QImage &shot, const QRect &area)
{
    const QImage part = shot.copy(area);
    const int background = qGray(part.pixel(0, 0));
    int brightest = background;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            brightest = std::max(brightest, qGray(part.pixel(x, y)));
    QVector<qreal> coverage;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            coverage.append(qreal(qGray(part.pixel(x, y)) - background) / std::max(1, brightest - background));
    return coverage;
}

// Edges differ a little from one background to the other; a different shape
// leaves pixels drawn in one and bare in the other.
bool sameShape(const QVector<qreal> &a, const QVector<qreal> &b)
{
    for (int i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 0.5)
            return false;
    return true;
}

// The picture's rows from its first to its last with a visible pixel, drawn
// over a plain background as a transparent label shows them.
QImage visibleRows(const QImage &picture, QRgb background)
{
    int top = picture.height();
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QImage over(picture.size(), QImage::Format_RGB32);
    over.fill(background);
    QPainter(&over).drawImage(0, 0, picture);
    return over.copy(0, top, picture.width(), bottom - top + 1);
}

bool holdsAt(const QImage &image, const QImage &block, int left, int top)
{
    for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x)
            if (!sameColor(pixelAt(image, { left + x, top + y }), pixelAt(block, { x, y }), 3))
                return false;
    return true;
}

bool holds(const QImage &image, const QImage &block)
{
    for (int top = 0; top + block.height() <= image.height(); ++top)
        for (int left = 0; left + block.width() <= image.width(); ++left)
            if (holdsAt(image, block, left, top))
                return true;
    return false;
}

} // namespace

void ScreenshotTest::saveShot(QWidget &window, const QString &name, QImage *shot)
{
    QTRY_VERIFY_WITH_TIMEOUT(animationsSettled(window), 10000);
    const QPixmap grabbed = window.screen()->grabWindow(0, window.x(), window.y(), window.width(), window.height());
    const QString path = screenshotPath(name);
    QVERIFY(grabbed.save(path));
    qInfo("%s", qPrintable(path));
    if (shot)
        *shot = grabbed.toImage();
}

void ScreenshotTest::screenshotOfAnalysisRows()
{
    // The analysis waits in its first pause, so the rows show their spinners.
    auto release = std::make_shared<QSemaphore>();
    Platform::setPauseHook([release](int) {
        if (release->tryAcquire(1, 20000))
            release->release();
    });
    Installer window;
    window.move(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    saveShot(window, QStringLiteral("analysis"));

    {
        const QuestionAnswerer answering([](QMessageBox *question) {
            QVERIFY(QTest::qWaitForWindowExposed(question));
            saveShot(*question, QStringLiteral("close-question"));
            question->button(QMessageBox::No)->click();
        });
        QVERIFY(!window.close());
        QVERIFY(answering.asked());
    }
    release->release();
    QVERIFY(waitForWorker(window));
}

void ScreenshotTest::shootEachTheme(const QString &prefix)
{
    Installer window;
    window.setWindowTitle(QStringLiteral("XQJ Tarnabel - KX"));
    window.move(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(waitForWorker(window));
    // isRunning() turns false just before the thread's finished() queues the
    // window's answer to the analysis; once wait() returns it is queued.
    QVERIFY(workerThread(window)->wait(20000));
    QCoreApplication::sendPostedEvents();

    auto *themeButton = window.findChild<QToolButton *>(QStringLiteral("theme_btn"));
    QImage first;
    saveShot(window, prefix + QStringLiteral("theme0"), &first);
    QTest::mouseClick(themeButton, Qt::LeftButton);
    // The click repaints the window before the button takes its new icon,
    // so only a paint that comes after the click shows that icon.
    PaintWatch watch(themeButton);
    QTRY_VERIFY(watch.painted());
    QImage second;
    saveShot(window, prefix + QStringLiteral("theme1"), &second);

    const QRect button = rectIn(window, *themeButton);
    QVERIFY(!sameShape(shapeCoverage(first, button), shapeCoverage(second, button)));
}

void ScreenshotTest::screenshotOfEachTheme()
{
    shootEachTheme(QString());
}

void ScreenshotTest::screenshotOfProcessPageOnDemoGame()
{
    const DemoGameFolder game;
    QVERIFY(game.isValid());
    const CurrentDirectory inGame(game.path());
    QVERIFY(inGame.isValid());
    shootEachTheme(QStringLiteral("demo-game-"));
}

void ScreenshotTest::updateRowShowsItsWholePicture()
{
    const DemoGameFolder game;
    QVERIFY(game.isValid());
    const CurrentDirectory inGame(game.path());
    QVERIFY(inGame.isValid());

    // Held after its last step, before the window moves on to the process page.
    constexpr int analysisPauses = 6;
    const NetworkAnswer connected(ConnInternet);
    PauseGate pauses;
    pauses.holdAt(analysisPauses);
    Installer window;
    const auto release = qScopeGuard([&pauses] { pauses.release(); });
    auto *update = window.findChild<QLabel *>(QStringLiteral("Installer_update"));
    PaintWatch watch(update);
    window.move(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(pauses.waitUntilHeldAt(analysisPauses));
    QTRY_VERIFY(!update->styleSheet().isEmpty() && watch.painted());

    QImage shot;
    saveShot(window, QStringLiteral("update-row"), &shot);
    const QImage shown = shot.copy(rectIn(window, *update));
    const QImage picture = QImage(QStringLiteral(":/png/images/png/noUpdate.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!picture.isNull());
    // The label is transparent: its corner shows the page behind the picture.
    QVERIFY(holds(shown, visibleRows(picture, shown.pixel(0, 0))));
}

QTEST_MAIN(ScreenshotTest)
#include "tst_screenshots.moc"
