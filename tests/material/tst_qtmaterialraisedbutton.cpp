/*
 * Checks a raised button through rendered pixels, emitted signals and the state of its ripple
 * animation. Each test builds its own parentless button, so no press or enabled state carries over
 * to the next. No test calls show(): grab() renders the widget offscreen and QTest hands mouse
 * events to it directly. The pixel checks read one background point and compare it with a theme
 * colour or one the test has set.
 */
#include "qtmaterialraisedbutton.h"
#include "qtmaterialstyle.h"

#include <QSignalSpy>
#include <QVariantAnimation>
#include <QtTest>

namespace {
QColor theme(const char *key)
{
    return QtMaterialStyle::instance().themeColor(QString::fromLatin1(key));
}

// Left of the centred caption, clear of the rounded corners.
const QPoint backgroundPoint(8, 25);
}

class TestQtMaterialRaisedButton : public QObject
{
    Q_OBJECT

private slots:
    void startsWithGrayOverlay();
    void paintsDisabledBackgroundColorWhileDisabled();
    void leftClickEmitsReleasedOnce();
    void disabledButtonEmitsNothing();
    void pressRippleLightensAroundPressPoint();
};

void TestQtMaterialRaisedButton::startsWithGrayOverlay()
{
    QtMaterialRaisedButton button(nullptr);
    QCOMPARE(button.overlayStyle(), 2);
    QCOMPARE(button.overlayStyle(), int(Material::GrayOverlay));
}

void TestQtMaterialRaisedButton::paintsDisabledBackgroundColorWhileDisabled()
{
    QtMaterialRaisedButton button(nullptr);
    button.setText(QStringLiteral("شروع نصب"));
    button.setFixedSize(315, 54);
    button.setProperty("disabledBackgroundColor", QColor(70, 70, 70));
    // Taken first as a baseline, so that the grey found later can be put down to setEnabled(false)
    // and not to the property alone.
    QCOMPARE(button.grab().toImage().pixelColor(backgroundPoint), theme("primary1"));

    button.setEnabled(false);
    QCOMPARE(button.grab().toImage().pixelColor(backgroundPoint), QColor(70, 70, 70));

    button.setEnabled(true);
    QCOMPARE(button.grab().toImage().pixelColor(backgroundPoint), theme("primary1"));
}

void TestQtMaterialRaisedButton::leftClickEmitsReleasedOnce()
{
    QtMaterialRaisedButton button(nullptr);
    button.setFixedSize(120, 40);
    // The spy must be connected before the click, because it records only what is emitted after
    // that.
    QSignalSpy released(&button, &QAbstractButton::released);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(released.count(), 1);
}

void TestQtMaterialRaisedButton::disabledButtonEmitsNothing()
{
    QtMaterialRaisedButton button(nullptr);
    button.setFixedSize(120, 40);
    button.setEnabled(false);
    QSignalSpy released(&button, &QAbstractButton::released);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(released.count(), 0);
}

void TestQtMaterialRaisedButton::pressRippleLightensAroundPressPoint()
{
    QtMaterialRaisedButton button(nullptr);
    button.setFixedSize(200, 50);
    QTest::mousePress(&button, Qt::LeftButton, {}, backgroundPoint);
    QCOMPARE(button.rippleAnimation()->state(), QAbstractAnimation::Running);
    // Jumps to 100 ms instead of waiting; no event loop runs before the grab, so the ripple is
    // painted at that very time.
    button.rippleAnimation()->setCurrentTime(100);
    const QColor pressed = button.grab().toImage().pixelColor(backgroundPoint);
    QVERIFY(pressed.lightness() > theme("primary1").lightness());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, backgroundPoint);
}

// Supplies main() with the application object widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestQtMaterialRaisedButton)
#include "tst_qtmaterialraisedbutton.moc"
