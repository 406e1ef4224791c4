#pragma once

#include <QPoint>
#include <QStackedWidget>

class QParallelAnimationGroup;

// A page stack that slides the leaving and the coming page at once. A
// change asked for during a slide is dropped, not queued.
class QCustomStackedWidget final : public QStackedWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(QCustomStackedWidget)

public:
    explicit QCustomStackedWidget(QWidget *parent);
    ~QCustomStackedWidget() override;

    void slideToIndex(int index);
    void slideInWidget(QWidget *page);

    // Settings the owner may change between slides.
    bool slidingEnabled;
    Qt::Orientation direction;
    int duration;
    int easingType;

public slots:
    void slideToPreviousWidget();
    void slideToNextWidget();
    void animationDoneSlot();
    // Hides QStackedWidget's slot so the window's page changes slide.
    void setCurrentWidget(QWidget *widget);

private:
    int fromIndex;
    int toIndex;
    QPoint fromPos;
    bool sliding;
    QParallelAnimationGroup *animationGroup;
};
