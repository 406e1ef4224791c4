/*
 * Tests the about page's fading, its place above its overlay, and its link buttons. Each test
 * builds its own Window and reaches straight into the page's fade, opacity effect and overlay.
 * Animations are moved with setCurrentTime() instead of being waited for, so the tests can look at
 * a fade halfway. Links are caught by a URL handler for https, which each link test installs and
 * removes itself.
 */
#include "aboutpage.h"
#include "makerlinks.h"
#include "overlaywidget.h"

#include <QDesktopServices>
#include <QGraphicsOpacityEffect>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The length of the page's fade in milliseconds. fadeTo(duration) reaches the end only while this
// matches the page's own value, which fadeOutCutShortFadesBackInWithoutHiding() checks.
constexpr int duration = 370;

struct Window
{
    Window()
        : widget()
        , page(nullptr)
    {
        widget.resize(813, 478);
        // Made before the window is shown, because show() also shows children that were not hidden
        // on purpose, and staysHiddenWhenWindowShows() is about just that.
        page = new AboutPage(&widget);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }

    double opacity() const { return page->opacityEffect->opacity(); }

    // Moving a running animation to its end also stops it, so whatever the page does when a fade
    // finishes happens within this call.
    void fadeTo(int time) { page->fade->setCurrentTime(time); }

    // The page and its overlay at the end of their fade-in.
    void showFully()
    {
        page->showAboutPage();
        fadeTo(duration);
        // The overlay fades with an animation of its own, which fadeTo() does not move.
        page->overlay->animation.setCurrentTime(duration);
        // The overlay has to cover the window for clicks beside the page to land on it.
        page->overlay->resize(widget.size());
    }

    // A left click on the window, as the user gives it; whether the overlay took it.
    bool overlayTakesClickAt(QPoint point)
    {
        QSignalSpy overlayPressed(page->overlay, &OverlayWidget::pressed);
        // The click goes to the native window, so Qt itself picks the widget under the point. Sent
        // to a widget directly, it would bypass the stacking order these tests check.
        QTest::mouseClick(widget.windowHandle(), Qt::LeftButton, {}, point);
        return overlayPressed.count() == 1;
    }

    QWidget widget;
    AboutPage *page;
};

// Receives the links that the desktop would open.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by its name, "open", so it must stay a slot that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};
} // namespace

class TestAboutPage : public QObject
{
    Q_OBJECT

private slots:
    void centredOnItsParent();
    void staysHiddenWhenWindowShows();
    void fadeOutCutShortFadesBackInWithoutHiding();
    void hidingHiddenPageLeavesItHidden();
    void overlayClickHidesPageButPageClickDoesNot();
    void staysDirectlyAboveItsOverlayWhenAChildIsAdded_data();
    void staysDirectlyAboveItsOverlayWhenAChildIsAdded();
    void mousePassesThroughDuringFadeOut();
    void fixedLinkButtonsComeFirstAndOpenTheirLinks();
    void pressDraggedOffLinkButtonStillOpensTheLink();
};

void TestAboutPage::centredOnItsParent()
{
    Window w;
    // Middle minus middle in whole pixels: the window's is at 812 / 2 = 406 and 477 / 2 = 238, the
    // page's at 549 / 2 = 274 and 249 / 2 = 124, which gives 132 and 114.
    QCOMPARE(w.page->geometry(), QRect(132, 114, 550, 250));
    // The page must follow the new size by itself. The middle moves to 699 / 2 = 349 and 399 / 2 =
    // 199, so the page goes to (75, 75).
    w.widget.resize(700, 400);
    QCOMPARE(w.page->size(), QSize(550, 250));
    QCOMPARE(w.page->pos(), QPoint(349 - 274, 199 - 124));
}

void TestAboutPage::staysHiddenWhenWindowShows()
{
    Window w;
    QVERIFY(w.page->isHidden());
    QVERIFY(!w.page->isEnabled());
    QVERIFY(w.page->overlay->isHidden());
    // The overlay belongs to the window and not to the page, since it has to reach beyond the
    // page's edges.
    QCOMPARE(w.page->overlay->parentWidget(), &w.widget);
}

void TestAboutPage::fadeOutCutShortFadesBackInWithoutHiding()
{
    Window w;
    w.page->showAboutPage();
    QVERIFY(w.page->isVisible() && w.page->isEnabled());
    w.fadeTo(duration);
    QCOMPARE(w.opacity(), 1.0);

    w.page->hideAboutPage();
    w.fadeTo(duration / 2);
    const double halfway = w.opacity();
    // Only the bounds are checked, so the test does not depend on the fade's easing curve.
    QVERIFY(halfway > 0.0 && halfway < 1.0);

    w.page->showAboutPage();
    // Starting at the opacity on show avoids a jump. The way back takes the full duration although
    // only part of it is left.
    QCOMPARE(w.page->fade->startValue().toDouble(), halfway);
    QCOMPARE(w.page->fade->endValue().toDouble(), 1.0);
    QCOMPARE(w.page->fade->duration(), duration);
    QCOMPARE(w.page->overlay->animation.endValue().toDouble(), 1.0);
    // If the end of the fade still hid the page, as it does after hideAboutPage(), it would show
    // here.
    w.fadeTo(duration);
    QVERIFY(w.page->isVisible());
    QVERIFY(w.page->isEnabled());
}

void TestAboutPage::hidingHiddenPageLeavesItHidden()
{
    Window w;
    w.page->hideAboutPage();
    // The page starts out transparent, so this fade runs from 0 to 0; its end must still leave the
    // page hidden and disabled.
    QCOMPARE(w.page->fade->startValue().toDouble(), 0.0);
    w.fadeTo(duration);
    QVERIFY(w.page->isHidden());
    QVERIFY(!w.page->isEnabled());
}

void TestAboutPage::overlayClickHidesPageButPageClickDoesNot()
{
    Window w;
    w.showFully();

    // Inside the page: the page takes the click, the overlay never sees it.
    QVERIFY(!w.overlayTakesClickAt({400, 160}));
    // The end value tells where the fade is headed: 1.0 means that no hiding has begun.
    QCOMPARE(w.page->fade->endValue().toDouble(), 1.0);

    // The page covers (132, 114) to (681, 363), so (40, 40) lies beside it and (400, 160) within
    // it.
    QVERIFY(w.overlayTakesClickAt({40, 40}));
    QCOMPARE(w.page->fade->endValue().toDouble(), 0.0);
    // The click only starts the fade-out; the page is hidden once that has ended.
    w.fadeTo(duration);
    QVERIFY(w.page->isHidden());
}

void TestAboutPage::staysDirectlyAboveItsOverlayWhenAChildIsAdded_data()
{
    QTest::addColumn<bool>("closeQuestion");
    QTest::newRow("coveringWidget") << false;
    // A question box with the window as parent, asked and answered.
    QTest::newRow("closeQuestion") << true;
}

void TestAboutPage::staysDirectlyAboveItsOverlayWhenAChildIsAdded()
{
    QFETCH(bool, closeQuestion);
    Window w;
    w.showFully();
    if (closeQuestion) {
        // Construction alone adds the box to the window's children, and deletion takes it out
        // again. The order has to be right after both.
        delete new QMessageBox(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                               QMessageBox::Yes | QMessageBox::No, &w.widget);
    } else {
        // A new child goes on top of its siblings, so without a restack this one would cover the
        // page and the overlay.
        auto *late = new QWidget(&w.widget);
        late->setGeometry(w.widget.rect());
        late->show();
    }

    // Topmost, with its overlay right beneath it.
    const QObjectList stack = w.widget.children();
    // children() lists the widgets from bottom to top, so the last one is the topmost.
    QCOMPARE(stack.indexOf(w.page), stack.size() - 1);
    QCOMPARE(stack.indexOf(w.page->overlay), stack.size() - 2);

    // Real clicks confirm what the list of children says.
    QVERIFY(!w.overlayTakesClickAt({400, 160}));
    QCOMPARE(w.page->fade->endValue().toDouble(), 1.0);
    // Beside the page the overlay, not the late child, takes the press.
    QVERIFY(w.overlayTakesClickAt({40, 40}));
    QCOMPARE(w.page->fade->endValue().toDouble(), 0.0);
}

void TestAboutPage::mousePassesThroughDuringFadeOut()
{
    Window w;
    w.page->showAboutPage();
    w.fadeTo(duration);
    QWidget *inside = w.widget.childAt(400, 160);
    // childAt() returns the innermost widget, which may be a child of the page.
    QVERIFY(inside == w.page || w.page->isAncestorOf(inside));

    w.page->hideAboutPage();
    w.fadeTo(duration / 2);
    QVERIFY(w.page->isVisible());
    // childAt() passes over hidden widgets and those transparent for the mouse. The page is still
    // visible, so null means that it lets clicks through while it fades.
    QCOMPARE(w.widget.childAt(400, 160), nullptr);
}

void TestAboutPage::fixedLinkButtonsComeFirstAndOpenTheirLinks()
{
    Window w;
    w.page->addSiteButton(QStringLiteral("Site"), QStringLiteral("https://example.org/x"), QColor(100, 0, 0));
    // Direct children come in the order they were added, so the positions below show that the
    // added site follows the two fixed links.
    const auto buttons = w.page->findChild<QWidget *>(QStringLiteral("site_buttons"))
                             ->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("Velmor CH"));
    QCOMPARE(buttons.at(0)->toolTip(), QString::fromLatin1(makerChannelLink));
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("Support"));
    QCOMPARE(buttons.at(1)->toolTip(), QString::fromLatin1(makerSupportLink));
    QCOMPARE(buttons.at(2)->objectName(), QStringLiteral("Site"));
    QVERIFY(buttons.at(0)->styleSheet().contains(QStringLiteral("background-color: #c15d17;")));
    // lighter(150) and darker(200) of (100, 0, 0)
    QVERIFY(buttons.at(2)->styleSheet().contains(QStringLiteral("background-color: #960000;")));
    // 100 * 150 / 100 = 150 is 96 in hexadecimal, and 100 * 100 / 200 = 50 is 32.
    QVERIFY(buttons.at(2)->styleSheet().contains(QStringLiteral("background-color: #320000;")));

    w.page->showAboutPage();   // a hidden page is disabled, and its buttons with it
    LinkCatcher catcher;
    // Catches every https link the process opens, so no browser starts during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QTest::mousePress(buttons.at(2), Qt::LeftButton);
    QTest::mouseRelease(buttons.at(2), Qt::LeftButton);
    // Removed before the comparison, which leaves the function when it fails: no handler may
    // outlive the catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // One entry exactly: press and release together must open the link once.
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/x"))});
}

void TestAboutPage::pressDraggedOffLinkButtonStillOpensTheLink()
{
    Window w;
    w.page->showAboutPage();
    auto *button = w.page->findChild<QPushButton *>(QStringLiteral("Support"));
    QVERIFY(button);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");

    const QPoint outside(button->width() + 20, button->height() / 2);
    QTest::mousePress(button, Qt::LeftButton);
    // The event names the left button as held, because a push button ignores moves without it.
    QMouseEvent drag(QEvent::MouseMove, outside, button->mapToGlobal(outside), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(button, &drag);
    QTest::mouseRelease(button, Qt::LeftButton, {}, outside);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    // A button emits clicked() only when released inside its area, so the link must not depend on
    // that signal.
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QString::fromLatin1(makerSupportLink))});
}

QTEST_MAIN(TestAboutPage)
#include "tst_aboutpage.moc"
