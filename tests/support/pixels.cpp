/*
 * Takes pictures of widgets and compares them by colour. rendered() has the widget paint itself
 * afresh, while onScreen() reads what the display holds, and settledOnScreen() repeats that until
 * the picture stands still. All comparisons go through sameColor(), channel by channel.
 */
#include "pixels.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

QImage rendered(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool sameColor(const QColor &actual, const QColor &expected, int tolerance)
{
    // The tolerance is inclusive: with 2, a channel of 253 matches 255 and 252 does not.
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance
        && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

QColor pixelAt(const QImage &image, QPoint point)
{
    // fromRgba() keeps the alpha channel, which QColor's constructor from a QRgb would drop.
    return QColor::fromRgba(image.pixel(point));
}

QString screenshotPath(const QString &name)
{
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

bool animationsSettled(const QWidget &window)
{
    const QList<QAbstractAnimation *> animations = window.findChildren<QAbstractAnimation *>();
    return std::none_of(animations.begin(), animations.end(), [](const QAbstractAnimation *animation) {
        // totalDuration() is -1 for an animation that loops for ever; waiting for one would never
        // end. Stopped and paused animations count as settled, and so does a window without any.
        return animation->state() == QAbstractAnimation::Running && animation->totalDuration() != -1;
    });
}

QImage onScreen(QWidget *window)
{
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage settledOnScreen(QWidget *window, int timeout)
{
    QImage previous;
    QImage current;
    const bool settled = QTest::qWaitFor(
        [&] {
            if (!animationsSettled(*window))
                return false;
            // The first reading is compared with a null image, so it takes a second one to settle.
            // Between the tries qWaitFor() handles events, which lets pending repaints happen.
            previous = current;
            current = onScreen(window);
            return current == previous;
        },
        timeout);
    return settled ? current : QImage();
}

int differingPixels(const QImage &a, const QImage &b, const QRect &area, int tolerance)
{
    const QImage first = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Clipped to both images, so pixel() is never asked for a point outside. Pixels beyond either
    // image are not counted, and an area without overlap gives 0.
    const QRect inside = area & first.rect() & second.rect();
    int differing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            differing += !sameColor(pixelAt(first, { x, y }), pixelAt(second, { x, y }), tolerance);
    return differing;
}
