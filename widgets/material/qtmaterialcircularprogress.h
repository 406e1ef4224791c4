#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// An endless spinning ring; it turns from construction on and needs no calls but its size.
class QtMaterialCircularProgress final : public QWidget
{
    Q_OBJECT

public:
    explicit QtMaterialCircularProgress(QWidget *parent = nullptr);
    ~QtMaterialCircularProgress() override = default;

    // The ring's diameter in pixels, which is also the widget's fixed size.
    void setSize(int size);

    // One turn of the ring, so its look can be stepped with setCurrentTime.
    QVariantAnimation *spinAnimation() const { return spin; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(QtMaterialCircularProgress)

    const QColor color;
    QVariantAnimation *const spin;
};
