/*
 * Draws a card-like push button and leaves the click logic to QPushButton. A press records its
 * position, restarts the ripple animation and deepens the shadow; the animation's value changes
 * then repaint the button until it ends. paintEvent layers background, hover overlay, ripple and
 * content in that order, and skips the two middle layers while the button is disabled.
 */
#include "qtmaterialraisedbutton.h"

#include "qtmaterialstyle.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVariantAnimation>

#include <cmath>

namespace {
constexpr qreal cornerRadius = 3;
constexpr int padding = 16;
constexpr int iconSpacing = 10;
constexpr qreal overlayOpacity = 0.12;
constexpr qreal rippleOpacity = 0.35;

QColor themeColor(const char *key)
{
    return QtMaterialStyle::instance().themeColor(QString::fromLatin1(key));
}
}

QtMaterialRaisedButton::QtMaterialRaisedButton(QWidget *parent)
    : QPushButton(parent)
    , backgroundColor(themeColor("primary1"))
    , foregroundColor(themeColor("text"))
    , m_disabledBackgroundColor(themeColor("disabled"))
    , m_overlayStyle(Material::GrayOverlay)
    , shadow(new QGraphicsDropShadowEffect(this))
    , ripple(new QVariantAnimation(this))
{
    // Makes Qt repaint the button when the mouse enters or leaves, which paintOverlay needs
    // because it reads underMouse at paint time.
    setAttribute(Qt::WA_Hover);
    shadow->setColor(QColor(0, 0, 0, 75));
    setGraphicsEffect(shadow);
    setElevation(false);

    // Doubles, so that the animation yields fractions; between two ints it would yield whole
    // numbers.
    ripple->setStartValue(0.0);
    ripple->setEndValue(1.0);
    ripple->setDuration(600);
    ripple->setEasingCurve(QEasingCurve::OutQuad);
    connect(ripple, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void QtMaterialRaisedButton::setDisabledBackgroundColor(const QColor &color)
{
    m_disabledBackgroundColor = color;
    update();
}

void QtMaterialRaisedButton::setOverlayStyle(int style)
{
    m_overlayStyle = style;
    update();
}

// A 60-pixel text with a 16-pixel icon asks for 60 + 32 + 16 + 10 = 118 pixels. The height grows
// past 36 once the font is more than 20 pixels high.
QSize QtMaterialRaisedButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(text()) + 2 * padding;
    if (!icon().isNull())
        width += iconSize().width() + iconSpacing;
    return QSize(width, qMax(36, metrics.height() + padding));
}

void QtMaterialRaisedButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        rippleCenter = event->pos();
        // Calling start on a running animation does nothing, so a quick second press needs the
        // stop to begin again from 0.
        ripple->stop();
        ripple->start();
        setElevation(true);
    }
    QPushButton::mousePressEvent(event);
}

void QtMaterialRaisedButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Done before the base call, which can emit clicked and so run slots that change or delete the
    // button.
    if (event->button() == Qt::LeftButton)
        setElevation(false);
    QPushButton::mouseReleaseEvent(event);
}

void QtMaterialRaisedButton::changeEvent(QEvent *event)
{
    // A disabled button lies flat: no shadow, no running ripple.
    if (event->type() == QEvent::EnabledChange) {
        shadow->setEnabled(isEnabled());
        if (!isEnabled())
            ripple->stop();
    }
    QPushButton::changeEvent(event);
}

void QtMaterialRaisedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    QPainterPath shape;
    shape.addRoundedRect(rect(), cornerRadius, cornerRadius);

    paintBackground(painter, shape);
    if (isEnabled()) {
        paintOverlay(painter, shape);
        paintRipple(painter, shape);
    }
    paintContent(painter);
}

void QtMaterialRaisedButton::setElevation(bool pressed)
{
    shadow->setBlurRadius(pressed ? 16 : 7);
    shadow->setOffset(0, pressed ? 6 : 2);
}

void QtMaterialRaisedButton::paintBackground(QPainter &painter, const QPainterPath &shape) const
{
    painter.fillPath(shape, isEnabled() ? backgroundColor : m_disabledBackgroundColor);
}

// Any style other than NoOverlay and TintedOverlay gets the gray. isDown keeps the overlay for a
// press made without the mouse over the button.
void QtMaterialRaisedButton::paintOverlay(QPainter &painter, const QPainterPath &shape) const
{
    if (m_overlayStyle == Material::NoOverlay || !(underMouse() || isDown()))
        return;
    QColor overlay = m_overlayStyle == Material::TintedOverlay ? foregroundColor : QColor(Qt::gray);
    overlay.setAlphaF(overlayOpacity);
    painter.fillPath(shape, overlay);
}

// For a press at (20, 10) on a 100 by 36 button the reach is the distance to the far corner,
// hypot(80, 26), or about 84 pixels.
void QtMaterialRaisedButton::paintRipple(QPainter &painter, const QPainterPath &shape) const
{
    if (ripple->state() != QAbstractAnimation::Running)
        return;
    const qreal progress = ripple->currentValue().toReal();
    // Grow far enough to reach the farthest corner from wherever the press landed.
    const qreal reach = std::hypot(qMax(rippleCenter.x(), width() - rippleCenter.x()),
                                   qMax(rippleCenter.y(), height() - rippleCenter.y()));
    QColor color = foregroundColor;
    // Fades from 0.35 through 0.175 at half way to 0, so nothing vanishes abruptly when the
    // animation ends.
    color.setAlphaF(rippleOpacity * (1.0 - progress));

    // Without save and restore the clip and the brush would carry over into paintContent.
    painter.save();
    painter.setClipPath(shape);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(rippleCenter), reach * progress, reach * progress);
    painter.restore();
}

void QtMaterialRaisedButton::paintContent(QPainter &painter) const
{
    const int iconWidth = icon().isNull() ? 0 : iconSize().width() + iconSpacing;
    const QRect inner = rect().adjusted(padding, 0, -padding, 0);
    const QString caption = fontMetrics().elidedText(text(), Qt::ElideRight, inner.width() - iconWidth);
    const int textWidth = fontMetrics().horizontalAdvance(caption);
    // Icon and caption are centred as one block. In a 100-pixel button with a 16-pixel icon and a
    // 30-pixel caption, x is 16 + (68 - 30 - 26) / 2 = 22 and the caption starts at 48; mirrored,
    // the icon starts at 62 and the caption at 22. The qMax keeps the block from starting left of
    // the padding.
    const int x = inner.left() + qMax(0, (inner.width() - textWidth - iconWidth) / 2);

    // Laid out left to right, then mirrored so a right-to-left button puts its icon on the right.
    if (!icon().isNull()) {
        const QRect iconRect(QPoint(x, (height() - iconSize().height()) / 2), iconSize());
        icon().paint(&painter, QStyle::visualRect(layoutDirection(), rect(), iconRect), Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    const QRect textRect(x + iconWidth, 0, textWidth, height());
    painter.setPen(isEnabled() ? foregroundColor : themeColor("disabledText"));
    painter.setFont(font());
    painter.drawText(QStyle::visualRect(layoutDirection(), rect(), textRect), Qt::AlignCenter, caption);
}
