/*
 * Declares a ring widget whose single number, value, is both what is painted and what the
 * animation drives through the progress property. The look is set through plain public fields,
 * which do not repaint by themselves when changed.
 */
#pragma once

#include <QColor>
#include <QPropertyAnimation>
#include <QString>
#include <QWidget>

// A painted percentage ring whose arc grows clockwise from the bottom.
class CircularProgress final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CircularProgress)
    Q_PROPERTY(int progress READ progress WRITE setValue)

public:
    explicit CircularProgress(QWidget *parent);

    int progress() const { return value; }
    int heightForWidth(int w) const override;

    // Read at every paint.
    int progressWidth;
    int fontSize;
    bool roundedCap;
    // The value of a full turn; the text is not scaled by it. With 50 here, a value of 25 fills
    // half the ring but reads "25%".
    int maxValue;
    bool textEnabled;
    QString fontFamily;
    QString suffix;
    bool backgroundEnabled;

    QPropertyAnimation animation;

public slots:
    void addShadow();
    void setValue(int f_value);
    void setValueAnimation(int f_value);
    void setStatus(bool ok = true);
    void setColors(QColor progressColor, QColor textColor, QColor bgColor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int value;
    QColor progressColor;
    QColor textColor;
    QColor bgColor;
};
