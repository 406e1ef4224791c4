#include "customqframe.h"

CustomQFrame::CustomQFrame(QWidget *parent)
    : QFrame(parent)
    , animation(this)
    , currentColor(44, 49, 60)
{
    // Targeted here, once every member exists: the animation reads the property.
    animation.setTargetObject(this);
    animation.setPropertyName("color");
    animation.setDuration(500);
}

void CustomQFrame::setColor(const QColor &color)
{
    // Replaces the whole style sheet, the form's rules on this frame included.
    setStyleSheet(QStringLiteral("#pod_bg_app {background-color: rgb(%1, %2, %3); }")
                      .arg(color.red())
                      .arg(color.green())
                      .arg(color.blue()));
}

void CustomQFrame::animateColor(QColor target, QColor start)
{
    // A change that cuts another short goes on from the colour on screen.
    if (animation.state() == QAbstractAnimation::Running) {
        animation.stop();
        start = animation.currentValue().value<QColor>();
    }
    animation.setStartValue(start);
    animation.setEndValue(target);
    animation.start(QAbstractAnimation::KeepWhenStopped);
    currentColor = target;
}

void CustomQFrame::toGreen()
{
    animateColor(QColor(4, 42, 7), currentColor);
}

void CustomQFrame::toRed()
{
    animateColor(QColor(43, 5, 5), currentColor);
}

void CustomQFrame::toColor(QColor color)
{
    animateColor(color, currentColor);
}
