/*
 * Filters the window's mouse events to replace the native title bar. A left press in the drag area
 * goes to startDrag(), which hands the move to the window system or, if that is refused, has the
 * filter move the window until a button is released. Events that play no part in a drag pass on
 * untouched.
 */
#include "framelesswindow.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace Platform {

FramelessWindow::FramelessWindow(QWindow *window)
    : QObject(window)
    , window(window)
{
    window->setFlags(window->flags() | Qt::FramelessWindowHint);
    window->installEventFilter(this);
}

void FramelessWindow::setResizable(bool resizable)
{
    window->setFlag(Qt::MSWindowsFixedSizeDialogHint, !resizable);
    // A widget window brings its own fixed size; a bare one keeps the size it has.
    if (!resizable && window->minimumSize() != window->maximumSize()) {
        // Equal minimum and maximum sizes pin the window: one that is 800x600 now stays 800x600.
        window->setMinimumSize(window->size());
        window->setMaximumSize(window->size());
    }
}

void FramelessWindow::setTitleBarHeight(int height)
{
    titleBarHeight = height;
}

void FramelessWindow::setHitTestVisible(QWidget *widget)
{
    // Held as a QPointer: a widget deleted later reads as null, and isDragArea() skips it.
    clickTaking.append(widget);
}

bool FramelessWindow::isDragArea(const QPoint &windowPos) const
{
    // With a height of 32, rows 0 to 31 are title bar; the initial height of 0 leaves no drag
    // area.
    if (windowPos.y() < 0 || windowPos.y() >= titleBarHeight)
        return false;
    for (const QPointer<QWidget> &widget : clickTaking) {
        if (!widget || !widget->isVisible())
            continue;
        // Mapped to the top-level widget because windowPos counts from the window's corner, not
        // from the widget's parent.
        const QRect area(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        if (area.contains(windowPos))
            return false;
    }
    return true;
}

bool FramelessWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !isDragArea(mouse->pos()))
            return false;
        return startDrag(mouse->globalPos());
    }
    case QEvent::MouseMove:
        if (!dragging)
            return false;
        window->setPosition(static_cast<QMouseEvent *>(event)->globalPos() - dragOffset);
        return true;
    case QEvent::MouseButtonRelease:
        if (!dragging)
            return false;
        dragging = false;
        return true;
    default:
        return false;
    }
}

bool FramelessWindow::startDrag(const QPoint &globalPos)
{
    if (window->startSystemMove())
        return true;
    // No system move (no window manager, offscreen): follow the mouse ourselves.
    dragging = true;
    // The grab point keeps its distance from the corner: pressed at (510, 305) with the window at
    // (500, 300), the offset is (10, 5), and a mouse at (610, 405) puts the window at (600, 400).
    dragOffset = globalPos - window->position();
    return true;
}

} // namespace Platform
