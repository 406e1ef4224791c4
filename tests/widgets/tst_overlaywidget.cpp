/*
 * Checks an overlay that fades in and out over its parent widget. A test asks for the overlay to
 * be shown or hidden, moves the animation's clock by hand and reads opacity, visibility and
 * hit-testing at that moment, so the result does not depend on the speed of the machine. A request
 * made in mid-fade is tested by asking again and comparing the new start value with the opacity
 * reached.
 */
#include "overlaywidget.h"
#include "pixels.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {
constexpr int duration = 250;

struct Host
{
    Host()
        : parent()
        , overlay(new OverlayWidget(&parent, duration))
    {
        parent.setAutoFillBackground(true);
        parent.setPalette(QPalette(Qt::white));
        parent.resize(200, 100);
        // A visible widget gets its resize event inside resize(), a hidden one not before it is
        // shown; the size checks that directly follow a resize() count on this.
        parent.show();
    }

    double opacity() const { return overlay->opacity(); }

    // Declared before overlay, because members are initialised in this order and the overlay takes
    // the parent's address.
    QWidget parent;
    OverlayWidget *overlay;
};
} // namespace

class TestOverlayWidget : public QObject
{
    Q_OBJECT

private slots:
    void startsHiddenAndFollowsParentSize();
    void shownOverlayDimsWhatLiesBehind_data();
    void shownOverlayDimsWhatLiesBehind();
    void fadeOutCutShortFadesBackInWithoutHiding();
    void fadeInCutShortFadesOutAndHides();
    void showingShownOverlayChangesNothing();
    void onlyLeftReleaseEmitsPressed_data();
    void onlyLeftReleaseEmitsPressed();
    void staysAboveChildrenAddedLater();
    void followsNewParentOnly();
};

void TestOverlayWidget::startsHiddenAndFollowsParentSize()
{
    Host host;
    QVERIFY(host.overlay->isHidden());
    QVERIFY(!host.overlay->isEnabled());
    host.parent.resize(300, 150);
    QCOMPARE(host.overlay->size(), QSize(300, 150));
}

void TestOverlayWidget::shownOverlayDimsWhatLiesBehind_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<double>("opacity");
    // 255 minus the alpha: 255 - 150 = 105 when fully shown and 255 - 75 = 180 halfway. Both count
    // on the white background that Host sets.
    QTest::addColumn<int>("grey");
    // Black at alpha 150 over white.
    QTest::newRow("shown") << duration << 1.0 << 105;
    // The easing curve passes its middle at half the time: alpha 75.
    QTest::newRow("halfway") << duration / 2 << 0.5 << 180;
}

void TestOverlayWidget::shownOverlayDimsWhatLiesBehind()
{
    QFETCH(int, time);
    QFETCH(double, opacity);
    QFETCH(int, grey);
    Host host;
    host.overlay->setOverlayVisible(true);
    host.overlay->animation.setCurrentTime(time);
    QCOMPARE(host.opacity(), opacity);

    const QImage image = rendered(&host.parent);
    QVERIFY(sameColor(pixelAt(image, {100, 50}), QColor(grey, grey, grey), 3));
    // The rounded corner lets the white through.
    QVERIFY(pixelAt(image, {0, 0}).red() > 200);
}

void TestOverlayWidget::fadeOutCutShortFadesBackInWithoutHiding()
{
    Host host;
    host.overlay->setOverlayVisible(true);
    host.overlay->animation.setCurrentTime(duration);
    host.overlay->setOverlayVisible(false);
    QVERIFY(host.overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(!host.overlay->isEnabled());
    host.overlay->animation.setCurrentTime(duration / 2);
    // Kept as measured, because the next fade has to start from exactly this opacity; any other
    // start value would make the overlay jump.
    const double halfway = host.opacity();
    QVERIFY(halfway > 0.0 && halfway < 1.0);

    host.overlay->setOverlayVisible(true);
    QCOMPARE(host.overlay->animation.startValue().toDouble(), halfway);
    QCOMPARE(host.overlay->animation.endValue().toDouble(), 1.0);
    QCOMPARE(host.overlay->animation.duration(), duration);
    QVERIFY(!host.overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(host.overlay->isEnabled());
    // A fade-out ends by hiding the overlay. That step must not be left over from the cancelled
    // fade and strike when this one ends.
    host.overlay->animation.setCurrentTime(duration);
    QVERIFY(host.overlay->isVisible());
    QCOMPARE(host.opacity(), 1.0);
}

void TestOverlayWidget::fadeInCutShortFadesOutAndHides()
{
    Host host;
    host.overlay->setOverlayVisible(true);
    host.overlay->animation.setCurrentTime(duration / 2);
    const double halfway = host.opacity();

    host.overlay->setOverlayVisible(false);
    QCOMPARE(host.overlay->animation.startValue().toDouble(), halfway);
    // childAt() passes over widgets that are transparent for mouse events, so the overlay no
    // longer counts here although it is still visible.
    QVERIFY(host.parent.childAt(100, 50) != host.overlay);   // clicks pass at once
    host.overlay->animation.setCurrentTime(duration - 1);
    QVERIFY(host.overlay->isVisible());
    host.overlay->animation.setCurrentTime(duration);
    QVERIFY(host.overlay->isHidden());
}

void TestOverlayWidget::showingShownOverlayChangesNothing()
{
    Host host;
    host.overlay->setOverlayVisible(true);
    host.overlay->animation.setCurrentTime(duration);
    // The second request fades from the opacity reached, 1.0, to 1.0, so halfway through it is
    // still 1.0. A fade begun again at 0 would read 0.5 there.
    host.overlay->setOverlayVisible(true);
    QCOMPARE(host.overlay->animation.startValue().toDouble(), 1.0);
    host.overlay->animation.setCurrentTime(duration / 2);
    QCOMPARE(host.opacity(), 1.0);
}

void TestOverlayWidget::onlyLeftReleaseEmitsPressed_data()
{
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<int>("emitted");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}

void TestOverlayWidget::onlyLeftReleaseEmitsPressed()
{
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(int, emitted);
    Host host;
    // A disabled widget gets no mouse events, and the overlay is disabled until it is asked to
    // show.
    host.overlay->setOverlayVisible(true);
    QSignalSpy pressed(host.overlay, &OverlayWidget::pressed);

    QTest::mousePress(host.overlay, mouseButton, {}, {100, 50});
    QCOMPARE(pressed.count(), 0);
    QTest::mouseRelease(host.overlay, mouseButton, {}, {100, 50});
    QCOMPARE(pressed.count(), emitted);
}

void TestOverlayWidget::staysAboveChildrenAddedLater()
{
    Host host;
    host.overlay->setOverlayVisible(true);
    // A new child goes on top of its siblings, so the overlay has to come forward again or this
    // widget would cover it.
    auto *late = new QWidget(&host.parent);
    late->setGeometry(0, 0, 200, 100);
    late->show();
    QCOMPARE(host.parent.childAt(100, 50), host.overlay);
}

void TestOverlayWidget::followsNewParentOnly()
{
    Host host;
    QWidget other;
    other.resize(120, 80);
    other.show();
    host.overlay->setParent(&other);

    host.parent.resize(250, 250);
    QVERIFY(host.overlay->size() != QSize(250, 250));
    other.resize(130, 90);
    QCOMPARE(host.overlay->size(), QSize(130, 90));
    // Without a parent nothing else deletes the overlay, so the test does. This step also takes it
    // through a change to no parent.
    host.overlay->setParent(nullptr);
    delete host.overlay;
}

QTEST_MAIN(TestOverlayWidget)
#include "tst_overlaywidget.moc"
