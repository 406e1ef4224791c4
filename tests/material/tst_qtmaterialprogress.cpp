#include "qtmaterialprogress.h"
#include "qtmaterialstyle.h"

#include <QPropertyAnimation>
#include <QtTest>

namespace {
QColor theme(const char *key)
{
    return QtMaterialStyle::instance().themeColor(QString::fromLatin1(key));
}

// The middle row of the 6-pixel band, away from the rounded ends' antialiasing.
constexpr int bandRow = 10;
constexpr int firstInner = 3;
constexpr int lastInner = 196;
}

class TestQtMaterialProgress : public QObject
{
    Q_OBJECT

private slots:
    void themeColoursUntilProgressColourSet();
    void newBarSweepsInPrimaryOverBorder();
    void determinateFillFollowsValue_data();
    void determinateFillFollowsValue();
    void disabledBarShowsOnlyDisabledTrackAndStopsSweep();
};

void TestQtMaterialProgress::themeColoursUntilProgressColourSet()
{
    QtMaterialProgress bar(nullptr);
    QCOMPARE(bar.progressColor(), theme("primary1"));
    QCOMPARE(bar.backgroundColor(), theme("border"));

    bar.setProgressColor(QColor("#00ff00"));
    QCOMPARE(bar.progressColor(), QColor("#00ff00"));
    QCOMPARE(bar.property("progressColor").value<QColor>(), QColor("#00ff00"));
    QCOMPARE(bar.backgroundColor(), theme("border"));
}

void TestQtMaterialProgress::newBarSweepsInPrimaryOverBorder()
{
    QtMaterialProgress bar(nullptr);
    bar.resize(200, 20);
    QPropertyAnimation *sweep = bar.sweepAnimation();
    QCOMPARE(sweep->state(), QAbstractAnimation::Running);
    QCOMPARE(sweep->loopCount(), -1);
    QCOMPARE(sweep->duration(), 1000);

    // A quarter of the way the bar covers the left half, at three quarters the right half.
    sweep->setCurrentTime(250);
    QImage image = bar.grab().toImage();
    QCOMPARE(image.pixelColor(50, bandRow), theme("primary1"));
    QCOMPARE(image.pixelColor(150, bandRow), theme("border"));
    QCOMPARE(image.pixelColor(50, 2), bar.palette().color(QPalette::Window));

    sweep->setCurrentTime(750);
    image = bar.grab().toImage();
    QCOMPARE(image.pixelColor(50, bandRow), theme("border"));
    QCOMPARE(image.pixelColor(150, bandRow), theme("primary1"));
}

void TestQtMaterialProgress::determinateFillFollowsValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("fill");
    QTest::newRow("half") << 50 << 100;
    QTest::newRow("formValue") << 24 << 48;
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("full") << 100 << 200;
}

void TestQtMaterialProgress::determinateFillFollowsValue()
{
    QFETCH(int, value);
    QFETCH(int, fill);
    QtMaterialProgress bar(nullptr);
    bar.resize(200, 20);
    bar.setProgressType(0);
    bar.setProgressColor(QColor("#00ff00"));
    bar.setValue(value);
    QCOMPARE(bar.sweepAnimation()->state(), QAbstractAnimation::Stopped);

    const QImage image = bar.grab().toImage();
    for (int x = firstInner; x <= lastInner; ++x) {
        const QColor expected = x < fill ? QColor("#00ff00") : theme("border");
        QVERIFY2(image.pixelColor(x, bandRow) == expected, qPrintable(QString::number(x)));
    }
}

void TestQtMaterialProgress::disabledBarShowsOnlyDisabledTrackAndStopsSweep()
{
    QtMaterialProgress bar(nullptr);
    bar.resize(200, 20);
    bar.sweepAnimation()->setCurrentTime(250);
    bar.setEnabled(false);

    const QImage image = bar.grab().toImage();
    for (int x = firstInner; x <= lastInner; ++x)
        QVERIFY2(image.pixelColor(x, bandRow) == theme("disabled"), qPrintable(QString::number(x)));
    QCOMPARE(image.pixelColor(100, 2), bar.palette().color(QPalette::Window));
    QCOMPARE(bar.sweepAnimation()->state(), QAbstractAnimation::Stopped);

    // Nothing restarts the sweep, not even enabling the bar again.
    bar.setEnabled(true);
    bar.grab();
    QCOMPARE(bar.sweepAnimation()->state(), QAbstractAnimation::Stopped);
}

QTEST_MAIN(TestQtMaterialProgress)
#include "tst_qtmaterialprogress.moc"
