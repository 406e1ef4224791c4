/*
 * Paints a ring with its value in the middle and animates changes of that value. setValueAnimation
 * sets up a run, whose steps reach setValue through the progress property; each step stores the
 * value and asks for a repaint. paintEvent works out the arc anew from the current fields, so it
 * keeps no drawing state between paints.
 */
#include "circularprogress.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

CircularProgress::CircularProgress(QWidget *parent)
    : QWidget(parent)
    , progressWidth(10)
    , fontSize(25)
    , roundedCap(true)
    , maxValue(100)
    , textEnabled(true)
    , fontFamily(QStringLiteral("Segoe UI"))
    , suffix(QStringLiteral("%"))
    , backgroundEnabled(true)
    , animation()
    , value(0)
    , progressColor(255, 121, 198)
    , textColor(255, 121, 198)
    , bgColor(68, 71, 90)
{
    // Targeted here, once `value` exists: the animation reads the property.
    animation.setTargetObject(this);
    // Must match the name in Q_PROPERTY, through which each step calls setValue.
    animation.setPropertyName("progress");
}

int CircularProgress::heightForWidth(int w) const
{
    return w;
}

void CircularProgress::addShadow()
{
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(15);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 80));
    setGraphicsEffect(shadow);
}

// Stores the value without limiting it to maxValue. It does not stop a running animation, whose
// next step would replace the value.
void CircularProgress::setValue(int f_value)
{
    value = f_value;
    update();
}

void CircularProgress::setValueAnimation(int f_value)
{
    // An interrupted run goes on from the value on screen.
    if (animation.state() == QAbstractAnimation::Running) {
        animation.stop();
        value = animation.currentValue().toInt();
    }
    animation.setStartValue(value);
    animation.setEndValue(f_value);
    // Ten milliseconds per unit, so going from 20 to 60 takes 400 ms.
    animation.setDuration((f_value - value) * 10);
    animation.start(QAbstractAnimation::KeepWhenStopped);
}

// Replaces the arc and text colours but not the ring's background; they stay until the next
// setStatus or setColors.
void CircularProgress::setStatus(bool ok)
{
    const QColor color = ok ? QColor(0, 255, 0) : QColor(255, 0, 0);
    progressColor = color;
    textColor = color;
    update();
}

void CircularProgress::setColors(QColor progressColor, QColor textColor, QColor bgColor)
{
    this->progressColor = progressColor;
    this->textColor = textColor;
    this->bgColor = bgColor;
    update();
}

void CircularProgress::paintEvent(QPaintEvent *)
{
    // With a width of 220 and a pen of 16 this is 204 and the inset is 8: the ring runs from 8 to
    // 212 and its stroke from 0 to 220.
    const int w = width() - progressWidth;
    const int h = height() - progressWidth;
    const int m = progressWidth / 2;
    // A zero full turn would divide by zero; it draws no arc instead.
    const int angle = maxValue != 0 ? value * 360 / maxValue : 0;
    // Inset by half a pen so the stroke touches the edges uncut.
    const QRectF ring(m, m, w, h);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(QFont(fontFamily, fontSize));

    QPen pen;
    pen.setWidth(progressWidth);
    if (roundedCap)
        pen.setCapStyle(Qt::RoundCap);

    if (backgroundEnabled) {
        pen.setColor(bgColor);
        painter.setPen(pen);
        painter.drawArc(ring, 0, 360 * 16);
    }

    pen.setColor(progressColor);
    painter.setPen(pen);
    // Qt counts sixteenths of a degree anticlockwise from three o'clock, so -90 is the bottom and
    // a negative span runs clockwise. A value of 25 out of 100 gives 90 degrees, from the bottom
    // to the left edge.
    painter.drawArc(ring, -90 * 16, -angle * 16);

    if (textEnabled) {
        pen.setColor(textColor);
        painter.setPen(pen);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%2").arg(QString::number(value), suffix));
    }
}
