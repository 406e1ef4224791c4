#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVector>

class QWidget;
class QWindow;

namespace Platform {

// Takes a top-level window over: no native frame, optionally a fixed size, and
// a title area that moves the window when dragged, except over the widgets
// that take clicks there.
class FramelessWindow final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FramelessWindow)

public:
    // Becomes a child of the window and lives as long as it does.
    explicit FramelessWindow(QWindow *window);

    void setResizable(bool resizable);
    void setTitleBarHeight(int height);
    void setHitTestVisible(QWidget *widget);

    bool isDragArea(const QPoint &windowPos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool startDrag(const QPoint &globalPos);

    QWindow *window;
    int titleBarHeight = 0;
    QVector<QPointer<QWidget>> clickTaking;
    bool dragging = false;
    QPoint dragOffset;
};

} // namespace Platform
