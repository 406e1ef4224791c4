#include "installer.h"

#include "demogame.h"
#include "desktoptheme.h"
#include "pause.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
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
    void persianLabelsUseVazirRightToLeft();
    void screenshotOfAnalysisRows();
    void screenshotOfEachTheme();
    void screenshotOfProcessPageOnDemoGame();

private:
    static void shootEachTheme(const QString &prefix);
    static QString shotPath(const QString &name);
    static void saveShot(QWidget &window, const QString &name);

    QTemporaryDir gameFolder;
};

void ScreenshotTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display; run tools/screenshot");
    for (const char *font : {":/font/Resource/font/Vazir.ttf", ":/font/Resource/font/Vazir-Black.ttf",
                             ":/font/Resource/font/YekanBakh.ttf"})
        QVERIFY(QFontDatabase::addApplicationFont(QString::fromLatin1(font)) >= 0);
    Platform::setPauseHook([](int) {});
    Platform::DesktopTheme::setDarkThemeQuery([] { return false; });
    QVERIFY(QDir::setCurrent(gameFolder.path()));
}

void ScreenshotTest::persianLabelsUseVazirRightToLeft()
{
    Installer window;
    auto *label = window.findChild<QLabel *>(QStringLiteral("Game_exist_lbl"));
    QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Vazir"));
    QVERIFY(label->text().isRightToLeft());
}

QString ScreenshotTest::shotPath(const QString &name)
{
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

namespace {

// Pages slide and colours fade; endless animations (the spinners) never settle.
bool animationsSettled(const QWidget &window)
{
    const QList<QAbstractAnimation *> animations = window.findChildren<QAbstractAnimation *>();
    return std::none_of(animations.begin(), animations.end(), [](const QAbstractAnimation *animation) {
        return animation->state() == QAbstractAnimation::Running && animation->totalDuration() != -1;
    });
}

} // namespace

void ScreenshotTest::saveShot(QWidget &window, const QString &name)
{
    QTRY_VERIFY_WITH_TIMEOUT(animationsSettled(window), 10000);
    const QPixmap shot = window.screen()->grabWindow(0, window.x(), window.y(), window.width(), window.height());
    const QString path = shotPath(name);
    QVERIFY(shot.save(path));
    qInfo("%s", qPrintable(path));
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

    QTimer::singleShot(0, [] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(question);
        QVERIFY(QTest::qWaitForWindowExposed(question));
        saveShot(*question, QStringLiteral("close-question"));
        question->button(QMessageBox::No)->click();
    });
    QVERIFY(!window.close());
    release->release();
    QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<QThread *>()->isRunning(), 20000);
    Platform::setPauseHook([](int) {});
}

void ScreenshotTest::shootEachTheme(const QString &prefix)
{
    Installer window;
    window.setWindowTitle(QStringLiteral("XQJ Tarnabel - KX"));
    window.move(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<QThread *>()->isRunning(), 20000);

    auto *themeButton = window.findChild<QToolButton *>(QStringLiteral("theme_btn"));
    for (int theme = 0; theme < 2; ++theme) {
        saveShot(window, prefix + QStringLiteral("theme%1").arg(theme));
        QTest::mouseClick(themeButton, Qt::LeftButton);
    }
}

void ScreenshotTest::screenshotOfEachTheme()
{
    shootEachTheme(QString());
}

void ScreenshotTest::screenshotOfProcessPageOnDemoGame()
{
    QTemporaryDir game;
    QString error;
    QVERIFY2(DemoGame::writeGameFolder(game.path(), 0, 0, &error), qPrintable(error));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(game.path()));
    shootEachTheme(QStringLiteral("demo-game-"));
    QVERIFY(QDir::setCurrent(before));
}

QTEST_MAIN(ScreenshotTest)
#include "tst_screenshots.moc"
