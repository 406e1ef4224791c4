/*
 * Draws a rotating arc whose length pulses, driven by one endless animation from 0 to 1. Its value
 * changes trigger repaints, and paintEvent derives both the arc's length and its start from that
 * single number.
 */
#include "qtmaterialcircularprogress.h"

#include "qtmaterialstyle.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

namespace {
constexpr int defaultSize = 64;
constexpr qreal shortestArc = 20;
constexpr qreal longestArc = 270;
constexpr qreal lineWidth = 3;
}

QtMaterialCircularProgress::QtMaterialCircularProgress(QWidget *parent)
    : QWidget(parent)
    , color(QtMaterialStyle::instance().themeColor(QStringLiteral("primary1")))
    , spin(new QVariantAnimation(this))
{
    setSize(defaultSize);
    spin->setStartValue(0.0);
    spin->setEndValue(1.0);
    spin->setDuration(1400);
    spin->setLoopCount(-1);
    connect(spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    spin->start();
}

void QtMaterialCircularProgress::setSize(int size)
{
    setFixedSize(size, size);
    update();
}

void QtMaterialCircularProgress::paintEvent(QPaintEvent *)
{
    const qreal turn = spin->currentValue().toReal();
    // The arc grows and shrinks once per turn while the whole ring keeps rotating.
    const qreal span = shortestArc + (longestArc - shortestArc) * qSin(M_PI * turn);
    // Two clockwise rotations per loop, from 90 to -630 degrees, end at the top where they began;
    // the span is back at 20 degrees too, so the loop restarts without a jump.
    const qreal start = 90 - 360 * turn * 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::RoundCap));
    const qreal inset = lineWidth / 2 + 1;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // drawArc counts in sixteenths of a degree and a negative span runs clockwise: 20 degrees
    // become -320.
    painter.drawArc(ring, qRound(start * 16), qRound(-span * 16));
}
