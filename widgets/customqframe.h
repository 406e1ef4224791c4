#pragma once

#include <QColor>
#include <QFrame>
#include <QPropertyAnimation>

// A frame whose background glides between colours by rewriting its own
// style sheet; the rule selects "#pod_bg_app", the name the form gives it.
class CustomQFrame final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(CustomQFrame)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit CustomQFrame(QWidget *parent);

    // The colour the last change went to (the animation writes the shown one).
    QColor color() const { return currentColor; }
    void setColor(const QColor &color);
    void animateColor(QColor target, QColor start);

    QPropertyAnimation animation;

public slots:
    void toGreen();
    void toRed();
    void toColor(QColor color);

private:
    QColor currentColor;
};
