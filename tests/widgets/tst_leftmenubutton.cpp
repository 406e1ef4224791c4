#include "leftmenubutton.h"
#include "menucolors.h"
#include "pixels.h"
#include "tooltip.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {
// Vertical middle of the 50-pixel button, clear of the rounded corners.
constexpr int midY = 25;

LeftMenuButton *makeButton(QWidget *host, const QString &tooltipText = QStringLiteral("tip"),
                           bool clickable = true, const QString &text = QString())
{
    const MenuColors c = standardMenuColors();
    auto *button = new LeftMenuButton(host, text, QStringLiteral("button"), tooltipText,
                                      QStringLiteral(":/fixture/left_half.svg"), clickable, c.bg, c.bgHover,
                                      c.bgPressed, c.bgActive, c.icon, c.iconHover, c.iconActive, c.accent,
                                      c.text, c.textActive, QStringLiteral(":/fixture/marker.svg"));
    button->resize(210, 50);
    return button;
}

void sendEnter(QWidget *widget)
{
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}
} // namespace

class TestLeftMenuButton : public QObject
{
    Q_OBJECT

private slots:
    void plainLookPaintsBackgroundAndTintedIcon();
    void activeLookPaintsStripTabAndMarker();
    void toggleLookIgnoresHoverBackground();
    void activeLookWinsOverToggleLook();
    void tooltipShowsOnlyAtWidthFifty_data();
    void tooltipShowsOnlyAtWidthFifty();
    void tooltipSitsFivePixelsRightOfButton();
    void pressAndRelease_data();
    void pressAndRelease();
    void activeButtonKeepsColoursUnderMouse();
    void themeResetsBackgroundUnderMouse();
    void collapsedButtonShowsNoText();
    void openButtonTextEndsTwentyFivePixelsFromTheRight();
};

void TestLeftMenuButton::plainLookPaintsBackgroundAndTintedIcon()
{
    QWidget host;
    LeftMenuButton *button = makeButton(&host);
    const MenuColors c = standardMenuColors();
    const QImage image = rendered(button);

    const QColor outside = button->palette().color(QPalette::Window);   // what grab() puts under it

    QVERIFY(sameColor(pixelAt(image, {2, midY}), outside));   // left of the 4-pixel inset
    QVERIFY(sameColor(pixelAt(image, {100, midY}), c.bg));
    QVERIFY(sameColor(pixelAt(image, {100, 2}), outside));    // above the 5-pixel inset
    // The 20 x 20 icon is centred in the left 50-pixel square: columns 15 to 34.
    // Its opaque left half takes the icon colour; the transparent half stays so.
    QVERIFY(sameColor(pixelAt(image, {18, midY}), c.icon));
    QVERIFY(sameColor(pixelAt(image, {31, midY}), c.bg));
}

void TestLeftMenuButton::activeLookPaintsStripTabAndMarker()
{
    QWidget host;
    LeftMenuButton *button = makeButton(&host);
    button->setActive(true);
    const MenuColors c = standardMenuColors();
    const QImage image = rendered(button);

    QVERIFY(sameColor(pixelAt(image, {5, midY}), c.accent));   // 3 pixels of strip, x 4 to 6
    QVERIFY(sameColor(pixelAt(image, {100, midY}), c.bgActive));
    QVERIFY(sameColor(pixelAt(image, {18, midY}), c.iconActive));
    // Only the marker reaches the top rows of the last 5 columns.
    QVERIFY(sameColor(pixelAt(image, {207, 1}), c.bgActive));
    QVERIFY(sameColor(pixelAt(image, {204, 1}), button->palette().color(QPalette::Window)));
}

void TestLeftMenuButton::toggleLookIgnoresHoverBackground()
{
    QWidget host;
    LeftMenuButton *button = makeButton(&host);
    button->toggleOn = true;
    button->currentBgColor = Qt::magenta;
    const MenuColors c = standardMenuColors();
    const QImage image = rendered(button);

    QVERIFY(sameColor(pixelAt(image, {100, midY}), c.bgHover));
    QVERIFY(sameColor(pixelAt(image, {18, midY}), c.accent));
}

void TestLeftMenuButton::activeLookWinsOverToggleLook()
{
    QWidget host;
    LeftMenuButton *button = makeButton(&host);
    button->toggleOn = true;
    button->setActive(true);
    const QImage image = rendered(button);

    QVERIFY(sameColor(pixelAt(image, {100, midY}), standardMenuColors().bgActive));
}

void TestLeftMenuButton::tooltipShowsOnlyAtWidthFifty_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("tooltipText");
    QTest::addColumn<bool>("shown");
    QTest::newRow("collapsed") << 50 << "tip" << true;
    QTest::newRow("emptyText") << 50 << "" << false;
    QTest::newRow("animationFrame") << 51 << "tip" << false;
    QTest::newRow("belowCollapsed") << 49 << "tip" << false;
    QTest::newRow("open") << 210 << "tip" << false;
}

void TestLeftMenuButton::tooltipShowsOnlyAtWidthFifty()
{
    QFETCH(int, width);
    QFETCH(QString, tooltipText);
    QFETCH(bool, shown);
    QWidget host;
    LeftMenuButton *button = makeButton(&host, tooltipText);
    button->resize(width, 50);
    host.show();

    sendEnter(button);
    QCOMPARE(!button->tooltip->isHidden(), shown);
    sendLeave(button);
    QVERIFY(button->tooltip->isHidden());
}

void TestLeftMenuButton::tooltipSitsFivePixelsRightOfButton()
{
    QWidget host;
    host.resize(400, 400);
    auto *column = new QWidget(&host);
    column->setGeometry(10, 100, 50, 200);
    LeftMenuButton *button = makeButton(&host);
    button->setParent(column);   // as a layout would
    button->setGeometry(0, 40, 50, 50);
    host.show();

    sendEnter(button);
    QCOMPARE(button->tooltip->parentWidget(), &host);
    QCOMPARE(button->tooltip->pos(), QPoint(10 + 50 + 5, 140 + (50 - button->tooltip->height()) / 2));
}

void TestLeftMenuButton::pressAndRelease_data()
{
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("releases");
    QTest::addColumn<bool>("tooltipHiddenByPress");
    QTest::newRow("clickableLeft") << true << Qt::LeftButton << 1 << 1 << true;
    QTest::newRow("clickableRight") << true << Qt::RightButton << 0 << 0 << false;
    QTest::newRow("clickableMiddle") << true << Qt::MiddleButton << 0 << 0 << false;
    QTest::newRow("notClickableLeft") << false << Qt::LeftButton << 0 << 1 << false;
    QTest::newRow("notClickableRight") << false << Qt::RightButton << 0 << 0 << false;
}

void TestLeftMenuButton::pressAndRelease()
{
    QFETCH(bool, clickable);
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(int, clicks);
    QFETCH(int, releases);
    QFETCH(bool, tooltipHiddenByPress);
    QWidget host;
    LeftMenuButton *button = makeButton(&host, QStringLiteral("tip"), clickable);
    button->resize(50, 50);
    host.show();
    const MenuColors c = standardMenuColors();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QSignalSpy released(button, &QAbstractButton::released);
    QSignalSpy pressed(button, &QAbstractButton::pressed);

    sendEnter(button);
    QTest::mousePress(button, mouseButton);
    QCOMPARE(clicked.count(), clicks);
    if (clicks)
        QCOMPARE(clicked.first().first().toBool(), false);
    QCOMPARE(button->tooltip->isHidden(), tooltipHiddenByPress);
    QCOMPARE(button->currentBgColor, clicks ? c.bgPressed : c.bgHover);
    QVERIFY(!button->isDown());

    QTest::mouseRelease(button, mouseButton);
    QCOMPARE(released.count(), releases);
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(button->currentBgColor, c.bgHover);
}

void TestLeftMenuButton::activeButtonKeepsColoursUnderMouse()
{
    QWidget host;
    LeftMenuButton *button = makeButton(&host);
    const MenuColors c = standardMenuColors();
    button->setActive(true);

    sendEnter(button);
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(button->currentBgColor, c.bg);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(button->currentBgColor, c.bg);

    button->setActive(false);
    QVERIFY(sameColor(pixelAt(rendered(button), {100, midY}), c.bg));
    QVERIFY(sameColor(pixelAt(rendered(button), {18, midY}), c.icon));
}

void TestLeftMenuButton::themeResetsBackgroundUnderMouse()
{
    QWidget host;
    LeftMenuButton *button = makeButton(&host);
    sendEnter(button);
    const QColor themeBg(0x10, 0x20, 0x30);

    // What the theme does to every menu button.
    button->bgColor = themeBg;
    button->currentBgColor = themeBg;
    button->tooltip->applyStyle(themeBg);
    QVERIFY(sameColor(pixelAt(rendered(button), {100, midY}), themeBg));
    QVERIFY(button->tooltip->styleSheet().contains(QStringLiteral("background-color: #ff102030;")));

    sendLeave(button);
    sendEnter(button);
    QVERIFY(sameColor(pixelAt(rendered(button), {100, midY}), standardMenuColors().bgHover));
}

void TestLeftMenuButton::collapsedButtonShowsNoText()
{
    QWidget host;
    LeftMenuButton *withText = makeButton(&host, QStringLiteral("tip"), true, QStringLiteral("WWWWWWWW"));
    LeftMenuButton *without = makeButton(&host);
    withText->resize(50, 50);
    without->resize(50, 50);

    QCOMPARE(rendered(withText), rendered(without));

    withText->resize(210, 50);
    without->resize(210, 50);
    QVERIFY(rendered(withText) != rendered(without));
}

void TestLeftMenuButton::openButtonTextEndsTwentyFivePixelsFromTheRight()
{
    QWidget host;
    LeftMenuButton *withText = makeButton(&host, QStringLiteral("tip"), true, QStringLiteral("WWW"));
    LeftMenuButton *without = makeButton(&host);
    const QImage text = rendered(withText);
    const QImage plain = rendered(without);

    int rightmost = -1;
    for (int x = 0; x < text.width(); ++x)
        for (int y = 0; y < text.height(); ++y)
            if (text.pixel(x, y) != plain.pixel(x, y))
                rightmost = x;
    // Right-aligned in (25, 0, w - 50, h): the glyphs end just inside x = 185.
    QVERIFY2(rightmost >= 175 && rightmost <= 184, qPrintable(QString::number(rightmost)));
}

QTEST_MAIN(TestLeftMenuButton)
#include "tst_leftmenubutton.moc"
