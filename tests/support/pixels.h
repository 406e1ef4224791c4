#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

class QWidget;

// The widget as painted, in a format whose pixels compare as plain colours.
QImage rendered(QWidget *widget);
// Antialiasing and colour rounding may move a channel by a step or two.
bool sameColor(const QColor &actual, const QColor &expected, int tolerance = 2);
QColor pixelAt(const QImage &image, QPoint point);
// Where a picture for a person to look at goes: name.png in $SCREENSHOT_DIR,
// or in the temporary folder; the folder is made when missing.
QString screenshotPath(const QString &name);

// Pages slide and colours fade; endless animations (the spinners) never settle.
bool animationsSettled(const QWidget &window);
// The top-level window's pixels as the X server holds them, alpha included:
// what the player sees, with whatever earlier partial repaints left behind,
// which grab() would paint afresh. Needs the xcb platform.
QImage onScreen(QWidget *window);
// onScreen() once the finite animations have ended and two readings in a
// row agree, so that the last repaint has reached the server; a null image
// when that does not happen within the timeout.
QImage settledOnScreen(QWidget *window, int timeout = 10000);
// How many pixels of the area differ between two images of one size by more
// than the tolerance in a premultiplied channel (where a fully transparent
// pixel has but one form).
int differingPixels(const QImage &a, const QImage &b, const QRect &area, int tolerance = 2);
