#include "overlaywidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

OverlayWidget::OverlayWidget(QWidget *parent, int duration)
    : QWidget(parent)
    , animation(this, "opacity")
{
    setPalette(QPalette(QColor(0, 0, 0, 0)));
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent) {
        parent->installEventFilter(this);
        raise();
    }

    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setEasingCurve(QEasingCurve::InOutQuint);
    animation.setDuration(duration);

    setVisible(false);
    setEnabled(false);
    connect(&animation, &QAbstractAnimation::finished, this, &OverlayWidget::onFadeFinished);
}

void OverlayWidget::setOverlayVisible(bool visible)
{
    // A stopped fade emits no finished(), so a fade-out cut short never hides.
    if (animation.state() != QAbstractAnimation::Stopped)
        animation.stop();
    animation.setStartValue(animation.currentValue());
    animation.setEndValue(visible ? 1.0 : 0.0);
    animation.start(QAbstractAnimation::KeepWhenStopped);
    if (visible)
        show();
    setEnabled(visible);
    // Clicks pass through at once while the sheet fades away.
    setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
}

qreal OverlayWidget::opacity() const
{
    return sheetOpacity;
}

void OverlayWidget::setOpacity(qreal opacity)
{
    sheetOpacity = opacity;
    update();
}

bool OverlayWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ParentAboutToChange) {
        if (parent())
            parent()->removeEventFilter(this);
    } else if (event->type() == QEvent::ParentChange) {
        if (parent()) {
            parent()->installEventFilter(this);
            raise();
        }
    }
    return QWidget::event(event);
}

bool OverlayWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            resize(static_cast<QResizeEvent *>(event)->size());
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return false;
}

void OverlayWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void OverlayWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.setOpacity(sheetOpacity);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(rect(), 8, 8);
}

void OverlayWidget::onFadeFinished()
{
    if (animation.currentValue().toFloat() == 0)
        hide();
}
