#pragma once

#include <QQueue>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPropertyAnimation;
class QState;
class QStateMachine;
class QTimer;

// Short messages that slide in over the bottom of the parent window one at a time.
// It covers the whole parent but lets every mouse event through to what lies below.
class QtMaterialSnackbar final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal offset READ offset WRITE setOffset)

public:
    explicit QtMaterialSnackbar(QWidget *parent = nullptr);
    ~QtMaterialSnackbar() override = default;

    // Switches to the Persian interface font; size, weight and capitalisation stay.
    void setPersianFont();

    // The message on screen, empty while none is.
    QString currentMessage() const { return current; }
    int queuedCount() const { return queue.size(); }

    // 0 fully shown, 1 fully below the parent's bottom edge.
    qreal offset() const { return m_offset; }
    void setOffset(qreal offset);

    // The machinery, so a test can step the display instead of waiting for it.
    QStateMachine *stateMachine() const { return machine; }
    QTimer *displayTimer() const { return timer; }
    QPropertyAnimation *slideAnimation() const { return slide; }

    // Wraps text into at most maxLines lines of width pixels, breaking at words (or,
    // for one overlong word, between characters) and eliding the last line if needed.
    static QStringList wrapLines(const QString &text, const QFont &font, int width, int maxLines);

public slots:
    void addMessage(QString message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(QtMaterialSnackbar)

    void buildStateMachine();
    void postShowIfQueued();
    void slideTo(qreal target);
    void showNextMessage();
    void clearMessage();

    QQueue<QString> queue;
    QString current;
    qreal m_offset = 1;
    QStateMachine *const machine;
    QTimer *const timer;
    QPropertyAnimation *const slide;
};
