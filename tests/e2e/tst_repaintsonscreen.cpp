// What the player sees after widgets repaint under a shown overlay or beside
// another graphics effect, read back from the X server. Runs on a real X
// display (tools/screenshot starts Xvfb).
#include "aboutpage.h"
#include "circularprogress.h"
#include "currentdirectory.h"
#include "demogamefolder.h"
#include "leftmenu.h"
#include "leftmenubutton.h"
#include "networkanswer.h"
#include "overlaywidget.h"
#include "pausegate.h"
#include "pixels.h"
#include "qtmaterialcircularprogress.h"
#include "tooltip.h"
#include "windowdriver.h"

#include <QAbstractAnimation>
#include <QCursor>
#include <QDesktopServices>
#include <QGraphicsEffect>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>

namespace {

// The analysis pauses once after each of its six steps, the installation
// once after each of the stand-in game's two files.
constexpr int analysisPauses = 6;
constexpr int installPauses = analysisPauses + 2;
constexpr int spinnerRows = 5;
// Glyph edges drawn through a shadow effect in a partial repaint round a few
// steps away from a fresh render's.
constexpr int antialiasing = 4;
// Enough turns of the spinners for a partial repaint to leave its mark.
constexpr int spinnerFrames = 20;

// What lies open over the window.
enum class Opened { Nothing, Menu, AboutPage };

// What the player does then.
enum class Action {
    // Lets the analysis resolve its rows one by one.
    RowsResolve,
    PressInAboutText,
    // Presses one of the about page's link buttons, then inside its text.
    PressLinkThenAboutText,
    // Closes the window and answers no.
    CloseQuestion,
    // Another window takes the focus and gives it back.
    FocusLeavesAndReturns,
    // Starts the installation and lets it run to its last file.
    InstallRuns,
};

// Where the screen is compared with a fresh render: a widget, with what its
// graphics effect draws around it.
enum class Area { MenuPanel, Pages, AboutPage, Logo, CheckFilesTooltip, Ring, InstallButton };

QList<QtMaterialCircularProgress *> spinnersOf(const QWidget &window)
{
    return window.findChildren<QtMaterialCircularProgress *>();
}

LeftMenu *menuOf(const QWidget &window)
{
    return window.findChild<LeftMenu *>(QStringLiteral("left_menu_frame"));
}

// The menu's slide, the overlays' fades and the ring's run belong to no
// parent, so that animationsSettled() cannot find them.
bool ownAnimationsEnded(const QWidget &window)
{
    QList<const QAbstractAnimation *> animations { &menuOf(window)->animation };
    for (const OverlayWidget *overlay : window.findChildren<OverlayWidget *>())
        animations << &overlay->animation;
    for (const CircularProgress *ring : window.findChildren<CircularProgress *>())
        animations << &ring->animation;
    return animationsSettled(window) && std::all_of(animations.begin(), animations.end(), [](const QAbstractAnimation *animation) {
        return animation->state() == QAbstractAnimation::Stopped;
    });
}

// Counts the spinners' repaints, which come many to one update of the window.
class SpinnerFrames final : public QObject
{
public:
    explicit SpinnerFrames(const QWidget &window)
        : spinners(spinnersOf(window).size())
    {
        for (QWidget *spinner : spinnersOf(window))
            spinner->installEventFilter(this);
    }

    bool turned(int frames) const { return painted >= frames * spinners; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++painted;
        return false;
    }

private:
    int spinners;
    int painted = 0;
};

// The window loses and regains the focus at any moment: now and then while
// a spinner's frame waits to be painted, so that the two repaint together.
// This makes it so every time.
class SpinnerFrameOnFocusChange final : public QObject
{
public:
    explicit SpinnerFrameOnFocusChange(QWidget &window)
        : window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
            for (QtMaterialCircularProgress *spinner : spinnersOf(window)) {
                auto *spin = spinner->findChild<QAbstractAnimation *>();
                spin->setCurrentTime(spin->currentTime() + frameTime);
            }
        }
        return false;
    }

private:
    static constexpr int frameTime = 16;
    QWidget &window;
};

// The spinners never stop by themselves; held still, the screen can settle.
void holdSpinnersStill(const QWidget &window)
{
    for (QtMaterialCircularProgress *spinner : spinnersOf(window))
        spinner->findChild<QAbstractAnimation *>()->pause();
}

} // namespace

// Takes the links that the desktop would open.
class LinkCatcher final : public QObject
{
    Q_OBJECT

public:
    int opened = 0;

public slots:
    void open(const QUrl &) { ++opened; }
};

Q_DECLARE_METATYPE(Opened)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Area)

// Widgets that repaint under or beside a shown overlay, or beside another
// graphics effect, must leave the pixels that a fresh render of the window
// gives: only the X server's copy shows what partial repaints left.
class RepaintsOnScreen final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void screenShowsAFreshRenderAfterPartialRepaints_data();
    void screenShowsAFreshRenderAfterPartialRepaints();

private:
    static void open(QWidget &window, Opened opened);
    static void hover(QWidget &window, const QString &widget);
    static void act(const WindowDriver &driver, PauseGate &pauses, Action action);
    static void stepPauses(QWidget &window, PauseGate &pauses, int first, int last);
    static void pressLink(QWidget &window);
    static void pressInAboutText(QWidget &window);
    static void closeAnsweringNo(const WindowDriver &driver);
    static void focusLeavesAndReturns(QWidget &window);
    static void runInstallation(const WindowDriver &driver, PauseGate &pauses);
    static QRect areaIn(QWidget &window, Area area);
    static void save(const QImage &shot, const QString &name);
};

void RepaintsOnScreen::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display; run tools/screenshot");
}

void RepaintsOnScreen::init()
{
    // Off the window, so that only the rows that hover something do.
    QCursor::setPos(0, 0);
}

void RepaintsOnScreen::screenShowsAFreshRenderAfterPartialRepaints_data()
{
    QTest::addColumn<Opened>("opened");
    // The object name of the widget under the pointer, if any.
    QTest::addColumn<QString>("hovered");
    // The pause the worker waits at when the action starts: at the first the
    // spinners of five rows turn, at the last of the analysis none.
    QTest::addColumn<int>("heldAt");
    QTest::addColumn<Action>("action");
    QTest::addColumn<Area>("area");

    QTest::newRow("menuPanelWhileRowsResolve") << Opened::Menu << QString() << 1 << Action::RowsResolve << Area::MenuPanel;
    QTest::newRow("pagesWhileRowsResolve") << Opened::Menu << QString() << 1 << Action::RowsResolve << Area::Pages;
    QTest::newRow("aboutPageAfterPressInItsText")
        << Opened::AboutPage << QString() << analysisPauses << Action::PressInAboutText << Area::AboutPage;
    QTest::newRow("aboutPageAfterPressFromLinkToText")
        << Opened::AboutPage << QString() << analysisPauses << Action::PressLinkThenAboutText << Area::AboutPage;
    QTest::newRow("menuAfterCloseQuestionOverAboutPage")
        << Opened::AboutPage << QString() << 1 << Action::CloseQuestion << Area::MenuPanel;
    QTest::newRow("aboutPageAfterCloseQuestion")
        << Opened::AboutPage << QString() << 1 << Action::CloseQuestion << Area::AboutPage;

    // The window's other graphics effects, beside the same kinds of repaint.
    QTest::newRow("glowingLogoWhenFocusReturns")
        << Opened::Nothing << QStringLiteral("top_logo") << 1 << Action::FocusLeavesAndReturns << Area::Logo;
    QTest::newRow("menuTooltipWhenFocusReturns")
        << Opened::Nothing << QStringLiteral("check_files") << 1 << Action::FocusLeavesAndReturns << Area::CheckFilesTooltip;
    QTest::newRow("ringWhileInstallRuns")
        << Opened::Nothing << QString() << analysisPauses << Action::InstallRuns << Area::Ring;
    QTest::newRow("raisedButtonWhileInstallRuns")
        << Opened::Nothing << QString() << analysisPauses << Action::InstallRuns << Area::InstallButton;
}

void RepaintsOnScreen::screenShowsAFreshRenderAfterPartialRepaints()
{
    QFETCH(Opened, opened);
    QFETCH(QString, hovered);
    QFETCH(int, heldAt);
    QFETCH(Action, action);
    QFETCH(Area, area);
    const DemoGameFolder game;
    QVERIFY(game.isValid());
    const CurrentDirectory inGame(game.path());
    QVERIFY(inGame.isValid());
    const NetworkAnswer connected(ConnInternet);
    PauseGate pauses;
    pauses.holdAt(heldAt);
    const WindowDriver driver;
    // Before the window waits for its thread.
    const auto release = qScopeGuard([&pauses] { pauses.release(); });
    QWidget &window = *driver.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Focus moves as the player clicks, and takes its repaints with it.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(pauses.waitUntilHeldAt(heldAt));

    open(window, opened);
    if (QTest::currentTestFailed())
        return;
    hover(window, hovered);
    if (QTest::currentTestFailed())
        return;
    act(driver, pauses, action);
    if (QTest::currentTestFailed())
        return;

    QTRY_VERIFY(ownAnimationsEnded(window));
    holdSpinnersStill(window);
    const QImage shown = settledOnScreen(&window);
    QVERIFY(!shown.isNull());
    save(shown, QString::fromLatin1(QTest::currentDataTag()));
    const QRect compared = areaIn(window, area);
    const int differing = differingPixels(shown, rendered(&window), compared, antialiasing);
    qInfo("%d of %d pixels differ from a fresh render", differing, compared.width() * compared.height());
    QCOMPARE(differing, 0);
}

void RepaintsOnScreen::open(QWidget &window, Opened opened)
{
    LeftMenu *menu = menuOf(window);
    switch (opened) {
    case Opened::Nothing:
        return;
    case Opened::Menu:
        QTest::mouseClick(menu->toggleButton, Qt::LeftButton);
        break;
    case Opened::AboutPage:
        // The about button, last in the menu.
        QTest::mouseClick(menu->bottomLayout->itemAt(menu->bottomLayout->count() - 1)->widget(), Qt::LeftButton);
        QTRY_VERIFY(window.findChild<AboutPage *>()->isVisible());
        break;
    }
    QTRY_VERIFY(ownAnimationsEnded(window));
}

void RepaintsOnScreen::hover(QWidget &window, const QString &widget)
{
    if (widget.isEmpty())
        return;
    auto *target = window.findChild<QWidget *>(widget);
    QVERIFY(target);
    QCursor::setPos(target->mapToGlobal(target->rect().center()));
    QTRY_VERIFY(target->underMouse());
}

void RepaintsOnScreen::act(const WindowDriver &driver, PauseGate &pauses, Action action)
{
    QWidget &window = *driver.window();
    switch (action) {
    case Action::RowsResolve:
        stepPauses(window, pauses, pauses.heldAt(), analysisPauses);
        break;
    case Action::PressInAboutText:
        pressInAboutText(window);
        break;
    case Action::PressLinkThenAboutText:
        pressLink(window);
        pressInAboutText(window);
        break;
    case Action::CloseQuestion:
        closeAnsweringNo(driver);
        break;
    case Action::FocusLeavesAndReturns:
        focusLeavesAndReturns(window);
        break;
    case Action::InstallRuns:
        runInstallation(driver, pauses);
        break;
    }
}

void RepaintsOnScreen::stepPauses(QWidget &window, PauseGate &pauses, int first, int last)
{
    // At each pause what the step reported repaints (a row drops its spinner
    // and takes its picture, the ring moves on, a log line comes) and the
    // spinners left turn, as in the second that each step takes.
    for (int pause = first; pause <= last; ++pause) {
        QVERIFY(pauses.waitUntilHeldAt(pause));
        if (pause <= analysisPauses)
            QTRY_COMPARE(spinnersOf(window).size(), std::max(0, spinnerRows - pause));
        QTRY_VERIFY(ownAnimationsEnded(window));
        const SpinnerFrames frames(window);
        QTRY_VERIFY(frames.turned(spinnerFrames));
        if (pause < last) {
            pauses.holdAt(pause + 1);
            pauses.release();
        }
    }
}

void RepaintsOnScreen::pressLink(QWidget &window)
{
    // The link goes nowhere; the button keeps the focus the press gave it.
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    auto *link = window.findChild<QPushButton *>(QStringLiteral("Velmor CH"));
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QCOMPARE(catcher.opened, 1);
    QVERIFY(link->hasFocus());
    QVERIFY(!settledOnScreen(&window).isNull());
}

void RepaintsOnScreen::pressInAboutText(QWidget &window)
{
    QWidget *text = window.findChild<AboutPage *>()->textBrowser->viewport();
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
}

void RepaintsOnScreen::closeAnsweringNo(const WindowDriver &driver)
{
    QWidget &window = *driver.window();
    const SpinnerFrameOnFocusChange frameWithFocus(window);
    // Answered once it has the focus, as the player reads it.
    QVERIFY(driver.closeAnswering([](QMessageBox *question) {
        if (question->isActiveWindow())
            question->button(QMessageBox::No)->click();
    }));
    QVERIFY(window.isVisible());
    // As a window manager gives the focus back once the question has gone.
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());
}

void RepaintsOnScreen::focusLeavesAndReturns(QWidget &window)
{
    const SpinnerFrameOnFocusChange frameWithFocus(window);
    // Beside the window, so the pointer stays where it is.
    QWidget elsewhere;
    elsewhere.setGeometry(window.frameGeometry().right() + 40, window.y(), 200, 120);
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void RepaintsOnScreen::runInstallation(const WindowDriver &driver, PauseGate &pauses)
{
    pauses.holdAt(analysisPauses + 1);
    pauses.release();
    QVERIFY(driver.waitForPage(QStringLiteral("StartProcess_page")));
    QTRY_VERIFY(ownAnimationsEnded(*driver.window()));
    driver.click(QStringLiteral("Start_Install_btn"));
    stepPauses(*driver.window(), pauses, analysisPauses + 1, installPauses);
}

QRect RepaintsOnScreen::areaIn(QWidget &window, Area area)
{
    QWidget *widget = nullptr;
    switch (area) {
    case Area::MenuPanel:
        widget = &menuOf(window)->panel;
        break;
    case Area::Pages:
        widget = window.findChild<QWidget *>(QStringLiteral("app_pages"));
        break;
    case Area::AboutPage:
        widget = window.findChild<AboutPage *>();
        break;
    case Area::Logo:
        widget = window.findChild<QWidget *>(QStringLiteral("top_logo"));
        break;
    case Area::CheckFilesTooltip:
        widget = window.findChild<LeftMenuButton *>(QStringLiteral("check_files"))->tooltip;
        break;
    case Area::Ring:
        widget = window.findChild<QWidget *>(QStringLiteral("progressbar"));
        break;
    case Area::InstallButton:
        widget = window.findChild<QWidget *>(QStringLiteral("Start_Install_btn"));
        break;
    }
    QRect drawn = widget->rect();
    if (const QGraphicsEffect *effect = widget->graphicsEffect())
        drawn |= effect->boundingRect().toAlignedRect();
    return drawn.translated(widget->mapTo(&window, QPoint())) & window.rect();
}

void RepaintsOnScreen::save(const QImage &shot, const QString &name)
{
    QVERIFY(shot.save(screenshotPath(QStringLiteral("on-screen-") + name)));
}

QTEST_MAIN(RepaintsOnScreen)
#include "tst_repaintsonscreen.moc"
