#pragma once

#include <QPropertyAnimation>
#include <QWidget>

// A dark rounded sheet over its parent that fades in and out and reports a
// left click, so the owner can close a panel when the user clicks beside it.
class OverlayWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OverlayWidget)
    // What fades. The sheet paints itself at this opacity: a graphics effect
    // would repaint it over the bounds of every partial repaint beneath,
    // darkening what had not been repainted.
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    OverlayWidget(QWidget *parent, int duration);

    void setOverlayVisible(bool visible);
    qreal opacity() const;
    void setOpacity(qreal opacity);

    QPropertyAnimation animation;

signals:
    void pressed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onFadeFinished();

    qreal sheetOpacity = 0.0;
};
