#include "cppdiv.h"
#include "leftmenu.h"
#include "leftmenubutton.h"
#include "menucolors.h"
#include "pixels.h"
#include "tooltip.h"

#include <QVBoxLayout>
#include <QtTest>

namespace {
// The form's nesting: the window content hosts the tooltips, a frame holds
// the menu and, beside it, the pages.
struct MenuFixture
{
    MenuFixture()
        : content()
        , frame(new QWidget(&content))
        , menu(new LeftMenu(frame))
        , pages(new QWidget(frame))
    {
        content.resize(600, 400);
        frame->setGeometry(0, 0, 600, 400);
        menu->setGeometry(0, 0, 50, 400);
        pages->setGeometry(50, 0, 550, 400);
        content.show();
    }

    void settle()
    {
        QCoreApplication::processEvents();
        menu->panel.layout()->activate();
    }

    QWidget content;
    QWidget *frame;
    LeftMenu *menu;
    QWidget *pages;
};
} // namespace

class TestLeftMenu : public QObject
{
    Q_OBJECT

private slots:
    void panelCoversMenuAboveThePagesAtFirstShow();
    void openingRunsToFullWidth();
    void secondToggleRunsFromItsOwnStartWidth_data();
    void secondToggleRunsFromItsOwnStartWidth();
    void expandedIsNewStateWhenWindowHandlesRelease();
    void openMenuShowsCloseIconInAccentColour();
    void toggleTooltipOnlyWhileCollapsed();
    void resizeKeepsCollapsedWidth();
};

void TestLeftMenu::panelCoversMenuAboveThePagesAtFirstShow()
{
    MenuFixture f;
    QCOMPARE(f.menu->panel.geometry(), QRect(0, 0, 50, 400));
    QCOMPARE(f.menu->panel.parentWidget(), f.frame);
    // The pages were added after the menu, yet the panel lies above them.
    QWidget *hit = f.frame->childAt(20, 200);
    QVERIFY(hit == &f.menu->panel || f.menu->panel.isAncestorOf(hit));
    QCOMPARE(f.menu->toggleButton->tooltip->parentWidget(), &f.content);
}

void TestLeftMenu::openingRunsToFullWidth()
{
    MenuFixture f;
    f.menu->toggle_animation();
    QVERIFY(f.menu->expanded);
    QCOMPARE(f.menu->animation.duration(), 250);
    QCOMPARE(f.menu->animation.easingCurve().type(), QEasingCurve::InOutQuint);

    f.menu->animation.setCurrentTime(250);
    QCOMPARE(f.menu->panel.width(), 210);
    QCOMPARE(f.menu->panel.minimumWidth(), 210);
    QCOMPARE(f.menu->panel.maximumWidth(), 210);
    QCOMPARE(f.menu->width(), 50);   // the pages never move
    f.settle();
    QCOMPARE(f.menu->toggleButton->width(), 210);
}

void TestLeftMenu::secondToggleRunsFromItsOwnStartWidth_data()
{
    QTest::addColumn<bool>("startOpen");
    QTest::addColumn<int>("restartWidth");
    QTest::addColumn<int>("endWidth");
    QTest::newRow("closeDuringOpening") << false << 210 << 50;
    QTest::newRow("openDuringClosing") << true << 50 << 210;
}

void TestLeftMenu::secondToggleRunsFromItsOwnStartWidth()
{
    QFETCH(bool, startOpen);
    QFETCH(int, restartWidth);
    QFETCH(int, endWidth);
    MenuFixture f;
    if (startOpen) {
        f.menu->toggle_animation();
        f.menu->animation.setCurrentTime(250);
    }

    f.menu->toggle_animation();
    f.menu->animation.setCurrentTime(startOpen ? 150 : 100);   // 100 ms into this run
    const int reached = f.menu->panel.width();
    QVERIFY(reached != 50 && reached != 210);

    f.menu->toggle_animation();
    QCOMPARE(f.menu->expanded, startOpen);
    QCOMPARE(f.menu->panel.width(), restartWidth);
    QCOMPARE(f.menu->animation.state(), QAbstractAnimation::Running);
    f.menu->animation.setCurrentTime(startOpen ? 250 : 0);
    QCOMPARE(f.menu->panel.width(), endWidth);
}

void TestLeftMenu::expandedIsNewStateWhenWindowHandlesRelease()
{
    MenuFixture f;
    bool seen = false;
    QObject::connect(f.menu->toggleButton, &QAbstractButton::released,
                     [&] { seen = f.menu->expanded; });
    QTest::mouseClick(f.menu->toggleButton, Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(f.menu->toggleButton->toggleOn);
}

void TestLeftMenu::openMenuShowsCloseIconInAccentColour()
{
    MenuFixture f;
    LeftMenuButton *button = f.menu->toggleButton;
    const MenuColors c = standardMenuColors();
    button->resize(50, 50);
    // The fixture's menu icon fills its left half, the close icon its right half.
    QVERIFY(sameColor(pixelAt(rendered(button), {18, 25}), c.icon));

    f.menu->toggle_animation();
    button->resize(50, 50);
    const QImage open = rendered(button);
    QVERIFY(sameColor(pixelAt(open, {31, 25}), c.accent));
    QVERIFY(sameColor(pixelAt(open, {18, 25}), c.bgHover));

    f.menu->toggle_animation();
    button->resize(50, 50);
    QVERIFY(sameColor(pixelAt(rendered(button), {18, 25}), c.icon));
}

void TestLeftMenu::toggleTooltipOnlyWhileCollapsed()
{
    MenuFixture f;
    f.settle();
    LeftMenuButton *button = f.menu->toggleButton;
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCOMPARE(button->width(), 50);
    QCoreApplication::sendEvent(button, &enter);
    QVERIFY(!button->tooltip->isHidden());
    QCoreApplication::sendEvent(button, &leave);

    f.menu->toggle_animation();
    for (int time : {60, 125, 250}) {
        f.menu->animation.setCurrentTime(time);
        f.settle();
        QCoreApplication::sendEvent(button, &enter);
        QVERIFY2(button->tooltip->isHidden(), qPrintable(QString::number(time)));
        QCoreApplication::sendEvent(button, &leave);
    }
}

void TestLeftMenu::resizeKeepsCollapsedWidth()
{
    MenuFixture f;
    f.menu->resize(50, 300);
    QCOMPARE(f.menu->panel.size(), QSize(50, 300));
}

QTEST_MAIN(TestLeftMenu)
#include "tst_leftmenu.moc"
