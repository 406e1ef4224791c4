#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

class QWidget;

// The widget as painted, in a format whose pixels compare as plain colours.
QImage rendered(QWidget *widget);
// Antialiasing and colour rounding may move a channel by a step or two.
bool sameColor(const QColor &actual, const QColor &expected, int tolerance = 2);
QColor pixelAt(const QImage &image, QPoint point);
