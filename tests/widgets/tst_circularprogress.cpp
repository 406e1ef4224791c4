/*
 * Tests the circular progress widget by painting it without showing it and reading single pixels
 * on its ring. Red stands for the arc and blue for the ring behind it, so one pixel tells how far
 * the arc reaches. The animation tests paint nothing: they move the animation to a chosen time and
 * read the value.
 */
#include "circularprogress.h"
#include "pixels.h"

#include <QtMath>
#include <QtTest>

namespace {
// Two pure colours, far enough apart that the tolerance of sameColor() cannot mix them up.
const QColor arcColor(255, 0, 0);
const QColor ringColor(0, 0, 255);

// 100 x 100 with the default pen of 10: the stroke's middle runs on a circle
// of radius 45 around (50, 50).
QColor ringPixel(const QImage &image, int degrees)
{
    const double radians = qDegreesToRadians(double(degrees));
    // The sine is subtracted because y grows downwards in an image. 0 degrees gives (95, 50), 180
    // gives (5, 50), and 225 gives (18, 82) at the bottom left.
    return pixelAt(image, QPoint(qRound(50 + 45 * qCos(radians)), qRound(50 - 45 * qSin(radians))));
}
} // namespace

class TestCircularProgress : public QObject
{
    Q_OBJECT

private slots:
    void arcGrowsClockwiseFromTheBottom_data();
    void arcGrowsClockwiseFromTheBottom();
    void failedStatusTurnsArcRedAndKeepsRing();
    void interruptedAnimationGoesOnFromShownValue();
    void animationToShownValueJustSetsIt();
    void zeroFullTurnDrawsNoArc();
    void switchedOffPartsAreNotDrawn_data();
    void switchedOffPartsAreNotDrawn();
};

void TestCircularProgress::arcGrowsClockwiseFromTheBottom_data()
{
    // Angles in Qt's convention: 0 at 3 o'clock, counter-clockwise positive.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<bool>("onArc");
    // 100 is a full turn, and the arc starts at the bottom, at 270 degrees. A value of 25 sweeps
    // clockwise to 180, so 225 lies on it, while 135 lies past its end and 315 before its start.
    QTest::newRow("25 bottom-left") << 25 << 225 << true;
    QTest::newRow("25 top-left") << 25 << 135 << false;
    QTest::newRow("25 bottom-right") << 25 << 315 << false;
    // Half a turn runs from 270 down to 90 degrees: 180 and 110 are on it, 60 and 0 are not.
    QTest::newRow("50 left") << 50 << 180 << true;
    QTest::newRow("50 top-left") << 50 << 110 << true;
    QTest::newRow("50 top-right") << 50 << 60 << false;
    QTest::newRow("50 right") << 50 << 0 << false;
    // 0 degrees is reached at 75, so a value beyond the full turn must still cover it.
    QTest::newRow("150 looks full") << 150 << 0 << true;
    // -25 sweeps the other way, from 270 up to 360 degrees, past 315 and away from 225.
    QTest::newRow("negative runs counter-clockwise") << -25 << 315 << true;
    QTest::newRow("negative leaves the left") << -25 << 225 << false;
}

void TestCircularProgress::arcGrowsClockwiseFromTheBottom()
{
    QFETCH(int, value);
    QFETCH(int, degrees);
    QFETCH(bool, onArc);
    CircularProgress progress(nullptr);
    progress.resize(100, 100);
    // Without the text, only the ring and the arc are painted.
    progress.textEnabled = false;
    progress.setColors(arcColor, Qt::black, ringColor);
    progress.setValue(value);

    QVERIFY(sameColor(ringPixel(rendered(&progress), degrees), onArc ? arcColor : ringColor));
}

void TestCircularProgress::failedStatusTurnsArcRedAndKeepsRing()
{
    CircularProgress progress(nullptr);
    progress.resize(100, 100);
    progress.textEnabled = false;
    // The arc starts out white, so the red and green found below can only come from setStatus().
    progress.setColors(Qt::white, Qt::white, ringColor);
    progress.setValue(50);

    progress.setStatus(false);
    QImage image = rendered(&progress);
    QVERIFY(sameColor(ringPixel(image, 180), QColor(255, 0, 0)));
    // At 50 the arc ends at the top, so the right side shows the bare ring, which the status must
    // not recolour.
    QVERIFY(sameColor(ringPixel(image, 0), ringColor));

    // The default argument means success, which turns the arc green.
    progress.setStatus();
    image = rendered(&progress);
    QVERIFY(sameColor(ringPixel(image, 180), QColor(0, 255, 0)));
}

void TestCircularProgress::interruptedAnimationGoesOnFromShownValue()
{
    CircularProgress progress(nullptr);
    progress.setValue(10);

    // The animation takes 10 ms for each step of the value: 30 steps from 10 to 40 take 300 ms.
    // After 100 ms a third is done, which makes 20.
    progress.setValueAnimation(40);
    QCOMPARE(progress.animation.duration(), 300);
    progress.animation.setCurrentTime(100);
    QCOMPARE(progress.progress(), 20);

    // The new run starts at the 20 on show, not at the old target of 40: 50 steps take 500 ms, and
    // halfway the value is 20 + 25 = 45. A start at 40 would give 300 ms.
    progress.setValueAnimation(70);
    QCOMPARE(progress.animation.startValue().toInt(), 20);
    QCOMPARE(progress.animation.duration(), 500);
    progress.animation.setCurrentTime(250);
    QCOMPARE(progress.progress(), 45);
    progress.animation.setCurrentTime(500);
    QCOMPARE(progress.progress(), 70);
    QCOMPARE(progress.animation.state(), QAbstractAnimation::Stopped);
}

void TestCircularProgress::animationToShownValueJustSetsIt()
{
    CircularProgress progress(nullptr);
    progress.setValue(30);
    // With no distance to cover, the animation must not start at all.
    progress.setValueAnimation(30);
    QCOMPARE(progress.animation.state(), QAbstractAnimation::Stopped);
    QCOMPARE(progress.progress(), 30);
}

void TestCircularProgress::zeroFullTurnDrawsNoArc()
{
    CircularProgress progress(nullptr);
    progress.resize(100, 100);
    progress.textEnabled = false;
    progress.setColors(arcColor, Qt::black, ringColor);
    progress.setValue(50);
    // A full turn of 0 leaves no share to work out from the value. The left point, on the arc at
    // 50 of 100, must then show the ring.
    progress.maxValue = 0;
    QVERIFY(sameColor(ringPixel(rendered(&progress), 180), ringColor));
}

void TestCircularProgress::switchedOffPartsAreNotDrawn_data()
{
    QTest::addColumn<bool>("backgroundEnabled");
    QTest::addColumn<bool>("textEnabled");
    // Each part is switched off alone, so a switch that also removed the other part would be
    // noticed.
    QTest::newRow("everything") << true << true;
    QTest::newRow("noBackgroundCircle") << false << true;
    QTest::newRow("noText") << true << false;
}

void TestCircularProgress::switchedOffPartsAreNotDrawn()
{
    QFETCH(bool, backgroundEnabled);
    QFETCH(bool, textEnabled);
    CircularProgress progress(nullptr);
    progress.resize(100, 100);
    progress.setColors(arcColor, arcColor, ringColor);
    progress.setValue(50);
    progress.backgroundEnabled = backgroundEnabled;
    progress.textEnabled = textEnabled;
    const QImage image = rendered(&progress);
    const QColor behind = progress.palette().color(QPalette::Window);   // what grab() puts under it

    // The arc must be there in every row, also without the circle behind it.
    QVERIFY(sameColor(ringPixel(image, 180), arcColor));
    QVERIFY(sameColor(ringPixel(image, 0), backgroundEnabled ? ringColor : behind));

    // The text sits in the middle, well inside the ring.
    bool textSeen = false;
    // The corner farthest from the middle, (20, 30), is about 36 pixels away, while the ring's
    // inner edge lies at 45 - 5 = 40. So a differing pixel in this area can only be text.
    for (int y = 30; y < 70; ++y)
        for (int x = 20; x < 80; ++x)
            textSeen = textSeen || !sameColor(pixelAt(image, {x, y}), behind);
    // Compared with the switch itself, so the text must show when on and be gone when off.
    QCOMPARE(textSeen, textEnabled);
}

QTEST_MAIN(TestCircularProgress)
#include "tst_circularprogress.moc"
