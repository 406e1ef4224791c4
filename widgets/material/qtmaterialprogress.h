#pragma once

#include <QColor>
#include <QProgressBar>

#include <memory>

class QtMaterialProgressPrivate;
class QPropertyAnimation;

// Thin linear bar: an endless sweep until it is made determinate.
class QtMaterialProgress final : public QProgressBar
{
    Q_OBJECT
    Q_PROPERTY(QColor progressColor READ progressColor WRITE setProgressColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor)

public:
    explicit QtMaterialProgress(QWidget *parent = nullptr);
    ~QtMaterialProgress() override;

    // Takes Material::ProgressType values; a plain 0 makes the bar determinate.
    void setProgressType(int type);
    int progressType() const;

    void setProgressColor(const QColor &color);
    QColor progressColor() const;
    QColor backgroundColor() const;

    // The sweep, so the look can be stepped with setCurrentTime.
    QPropertyAnimation *sweepAnimation() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(QtMaterialProgress)

    void paintIndicator(QPainter &painter);

    const std::unique_ptr<QtMaterialProgressPrivate> d;
};
