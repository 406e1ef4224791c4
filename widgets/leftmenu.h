#pragma once

#include <QFrame>
#include <QPropertyAnimation>

class CppDiv;
class LeftMenuButton;
class QVBoxLayout;

// The menu frame keeps its 50 pixels; the visible panel is a sibling laid
// over it, so opening the menu covers the pages instead of moving them.
class LeftMenu final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(LeftMenu)

public:
    explicit LeftMenu(QWidget *parent);

    // The window fills these layouts and reads the state.
    QVBoxLayout *topLayout;
    QVBoxLayout *bottomLayout;
    LeftMenuButton *toggleButton;
    QFrame panel;
    CppDiv *divider;
    bool expanded;
    QPropertyAnimation animation;

public slots:
    void toggle_animation();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyAnimatedWidth(const QVariant &value);

    int collapsedWidth;
    int expandedWidth;
    QVBoxLayout *layout;
    QFrame *topFrame;
    QFrame *bottomFrame;
};
