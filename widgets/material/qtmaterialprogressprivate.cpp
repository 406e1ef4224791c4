/*
 * Sets up the bar's state and starts its endless sweep at construction. The delegate and the
 * animation are children of the bar, so this class has no need to delete them.
 */
#include "qtmaterialprogressprivate.h"

#include "qtmaterialprogress.h"
#include "qtmaterialprogressdelegate.h"
#include "qtmaterialtheme.h"

#include <QPropertyAnimation>

QtMaterialProgressPrivate::QtMaterialProgressPrivate(QtMaterialProgress *q)
    : q(q)
    , delegate(new QtMaterialProgressDelegate(q))
    , progressType(Material::IndeterminateProgress)
    , useThemeColors(true)
    , animation(new QPropertyAnimation(q))
{
    startSweep();
}

void QtMaterialProgressPrivate::stopSweep()
{
    if (animation->state() != QAbstractAnimation::Stopped)
        animation->stop();
}

void QtMaterialProgressPrivate::startSweep()
{
    animation->setPropertyName("offset");
    animation->setTargetObject(delegate);
    // Ints on purpose: the animation converts them to the qreal property when it starts.
    animation->setStartValue(0);
    animation->setEndValue(1);
    animation->setDuration(1000);
    animation->setLoopCount(-1);
    // Kept after stopping because stopSweep and sweepAnimation go on using the pointer.
    animation->start(QAbstractAnimation::KeepWhenStopped);
}
