#include "qcustomstackedwidget.h"

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {
QPropertyAnimation *slide(QWidget *page, QPoint from, QPoint to, int duration, int easingType)
{
    auto *animation = new QPropertyAnimation(page, "pos");
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve(static_cast<QEasingCurve::Type>(easingType)));
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}
} // namespace

QCustomStackedWidget::QCustomStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
    , slidingEnabled(true)
    , direction(Qt::Horizontal)
    , duration(500)
    , easingType(QEasingCurve::InExpo)
    , fromIndex(0)
    , toIndex(0)
    , fromPos(0, 0)
    , sliding(false)
    , animationGroup(nullptr)
{
}

QCustomStackedWidget::~QCustomStackedWidget() = default;

void QCustomStackedWidget::slideToIndex(int index)
{
    const int pages = count();
    if (pages == 0)
        return;
    if (index > pages - 1)
        index = index % pages;
    else if (index < 0)
        index = (index + pages) % pages;

    if (!slidingEnabled) {
        QStackedWidget::setCurrentIndex(index);
        return;
    }
    slideInWidget(widget(index));
}

void QCustomStackedWidget::slideInWidget(QWidget *page)
{
    if (sliding)
        return;
    sliding = true;

    const int now = currentIndex();
    const int next = indexOf(page);
    // An index that wrapped below the pages finds no page.
    if (now == next || next < 0 || now < 0) {
        sliding = false;
        return;
    }

    int ox = frameRect().width();
    int oy = frameRect().height();
    widget(next)->setGeometry(frameRect());
    if (direction == Qt::Horizontal) {
        if (now < next)
            ox = -ox;
        oy = 0;
    } else {
        ox = 0;
        if (now < next)
            oy = -oy;
    }

    const QPoint pnext = widget(next)->pos();
    const QPoint pnow = widget(now)->pos();
    fromPos = pnow;
    const QPoint offset(ox, oy);

    widget(next)->move(pnext - offset);
    widget(next)->show();
    widget(next)->raise();

    animationGroup = new QParallelAnimationGroup(this);
    connect(animationGroup, &QAbstractAnimation::finished, this, &QCustomStackedWidget::animationDoneSlot);
    animationGroup->addAnimation(slide(widget(now), pnow, pnow + offset, duration, easingType));
    animationGroup->addAnimation(slide(widget(next), pnext - offset, pnext, duration, easingType));

    toIndex = next;
    fromIndex = now;
    sliding = true;
    animationGroup->start(QAbstractAnimation::DeleteWhenStopped);
}

void QCustomStackedWidget::animationDoneSlot()
{
    // currentChanged comes here, at the end of the slide.
    QStackedWidget::setCurrentIndex(toIndex);
    widget(fromIndex)->hide();
    widget(fromIndex)->move(fromPos);
    sliding = false;
}

void QCustomStackedWidget::setCurrentWidget(QWidget *widget)
{
    const int index = indexOf(widget);
    if (index == currentIndex())
        return;
    if (slidingEnabled)
        slideToIndex(index);
    else
        QStackedWidget::setCurrentIndex(index);
}

void QCustomStackedWidget::slideToNextWidget()
{
    if (currentIndex() < count() - 1)
        slideToIndex(currentIndex() + 1);
}

void QCustomStackedWidget::slideToPreviousWidget()
{
    if (currentIndex() > 0)
        slideToIndex(currentIndex() - 1);
}
