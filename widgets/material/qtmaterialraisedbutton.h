#pragma once

#include <QColor>
#include <QPoint>
#include <QPushButton>

class QGraphicsDropShadowEffect;
class QVariantAnimation;

// A push button drawn as a raised, shadowed card with a press ripple and a hover overlay.
class QtMaterialRaisedButton final : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor disabledBackgroundColor READ disabledBackgroundColor WRITE setDisabledBackgroundColor)
    Q_PROPERTY(int overlayStyle READ overlayStyle WRITE setOverlayStyle)

public:
    explicit QtMaterialRaisedButton(QWidget *parent = nullptr);
    ~QtMaterialRaisedButton() override = default;

    QColor disabledBackgroundColor() const { return m_disabledBackgroundColor; }
    void setDisabledBackgroundColor(const QColor &color);

    // Takes Material::OverlayStyle values; buttons start with GrayOverlay (2).
    int overlayStyle() const { return m_overlayStyle; }
    void setOverlayStyle(int style);

    // The press ripple, so its look can be stepped with setCurrentTime.
    QVariantAnimation *rippleAnimation() const { return ripple; }

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(QtMaterialRaisedButton)

    void setElevation(bool pressed);
    void paintBackground(QPainter &painter, const QPainterPath &shape) const;
    void paintOverlay(QPainter &painter, const QPainterPath &shape) const;
    void paintRipple(QPainter &painter, const QPainterPath &shape) const;
    void paintContent(QPainter &painter) const;

    const QColor backgroundColor;
    const QColor foregroundColor;
    QColor m_disabledBackgroundColor;
    int m_overlayStyle;
    QGraphicsDropShadowEffect *const shadow;
    QVariantAnimation *const ripple;
    QPoint rippleCenter;
};
