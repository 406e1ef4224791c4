#include "customqframe.h"
#include "pixels.h"

#include <QtTest>

namespace {
QString sheetFor(const QColor &color)
{
    return QStringLiteral("#pod_bg_app {background-color: rgb(%1, %2, %3); }")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue());
}
} // namespace

class TestCustomQFrame : public QObject
{
    Q_OBJECT

private slots:
    void firstChangeStartsFromDefaultColour();
    void interruptingChangeStartsFromShownColour();
    void colourReplacesWholeStyleSheet();
    void colourShowsOnlyOnThePodFrame_data();
    void colourShowsOnlyOnThePodFrame();
};

void TestCustomQFrame::firstChangeStartsFromDefaultColour()
{
    CustomQFrame frame(nullptr);
    frame.setStyleSheet(QStringLiteral("#pod_bg_app { background-color: rgb(1, 2, 3); }"));
    frame.toGreen();
    QCOMPARE(frame.styleSheet(), sheetFor(QColor(44, 49, 60)));
    QCOMPARE(frame.animation.duration(), 500);
    frame.animation.setCurrentTime(500);
    QCOMPARE(frame.styleSheet(), sheetFor(QColor(4, 42, 7)));
}

void TestCustomQFrame::interruptingChangeStartsFromShownColour()
{
    CustomQFrame frame(nullptr);
    frame.toGreen();
    frame.animation.setCurrentTime(200);
    const QColor shown = frame.animation.currentValue().value<QColor>();
    QCOMPARE(frame.styleSheet(), sheetFor(shown));
    QVERIFY(shown != QColor(44, 49, 60) && shown != QColor(4, 42, 7));

    frame.toRed();
    QCOMPARE(frame.animation.startValue().value<QColor>(), shown);
    QCOMPARE(frame.animation.currentTime(), 0);
    QCOMPARE(frame.styleSheet(), sheetFor(shown));
    frame.animation.setCurrentTime(499);
    QVERIFY(frame.styleSheet() != sheetFor(QColor(43, 5, 5)));
    frame.animation.setCurrentTime(500);
    QCOMPARE(frame.styleSheet(), sheetFor(QColor(43, 5, 5)));

    // After a finished change the next starts from its target.
    frame.toColor(Qt::white);
    QCOMPARE(frame.animation.startValue().value<QColor>(), QColor(43, 5, 5));
}

void TestCustomQFrame::colourReplacesWholeStyleSheet()
{
    CustomQFrame frame(nullptr);
    frame.setStyleSheet(QStringLiteral("QScrollBar { width: 4px; }"));
    frame.setColor(QColor(7, 8, 9));
    QCOMPARE(frame.styleSheet(), sheetFor(QColor(7, 8, 9)));
}

void TestCustomQFrame::colourShowsOnlyOnThePodFrame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("pod") << "pod_bg_app" << true;
    QTest::newRow("otherName") << "other_frame" << false;
}

void TestCustomQFrame::colourShowsOnlyOnThePodFrame()
{
    QFETCH(QString, name);
    QFETCH(bool, coloured);
    CustomQFrame frame(nullptr);
    frame.setObjectName(name);
    frame.resize(40, 40);
    frame.setColor(QColor(200, 10, 10));
    QCOMPARE(sameColor(pixelAt(rendered(&frame), {20, 20}), QColor(200, 10, 10)), coloured);
}

QTEST_MAIN(TestCustomQFrame)
#include "tst_customqframe.moc"
