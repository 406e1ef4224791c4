/*
 * Paints a 50-pixel-high menu entry by hand and swaps its colours as the mouse enters, presses,
 * releases and leaves. The mouse handlers store an icon and a background colour through
 * setLookColors and ask for a repaint; paintEvent then picks the active, the toggled or the plain
 * look, in that order of precedence. The tooltip is created with the host widget as parent, so its
 * position is worked out in the host's coordinates.
 */
#include "leftmenubutton.h"
#include "tooltip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
constexpr int cornerRadius = 8;

// Returns a null pixmap when the image cannot be loaded, and both callers test for that before
// drawing. The tint goes onto a local pixmap, so a new colour needs no more than a repaint.
QPixmap tinted(const QString &path, const QColor &color)
{
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return pixmap;
    // SourceIn keeps each pixel's alpha and takes the colour.
    QPainter tint(&pixmap);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(pixmap.rect(), color);
    return pixmap;
}

void fillRounded(QPainter &painter, const QRect &rect, const QColor &color)
{
    painter.setBrush(color);
    painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
}
} // namespace

LeftMenuButton::LeftMenuButton(QWidget *parent, QString text, QString objectName, QString tooltipText,
                               QString iconPath, bool clickable, QColor bgColor, QColor bgHoverColor,
                               QColor bgPressedColor, QColor bgActiveColor, QColor iconColor,
                               QColor iconHoverColor, QColor iconActiveColor, QColor accentColor,
                               QColor textColor, QColor textActiveColor, QString activeMarkerPath)
    : QPushButton(parent)
    , bgColor(bgColor)
    , bgHoverColor(bgHoverColor)
    , bgPressedColor(bgPressedColor)
    , bgActiveColor(bgActiveColor)
    , currentBgColor(bgColor)
    , toggleOn(false)
    , tooltip(nullptr)
    , tooltipText(tooltipText)
    , activeMarkerPath(activeMarkerPath)
    , iconPath(iconPath)
    , clickable(clickable)
    , accentColor(accentColor)
    , iconColor(iconColor)
    , iconHoverColor(iconHoverColor)
    , iconActiveColor(iconActiveColor)
    , currentIconColor(iconColor)
    , textColor(textColor)
    , textActiveColor(textActiveColor)
    , tooltipHost(parent)
    , active(false)
    , paintFont(QStringLiteral("Vazir"), 12)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setMaximumHeight(50);
    setMinimumHeight(50);
    setObjectName(objectName);
    // The host stays the tooltip's parent when a layout reparents the button.
    tooltip = new _ToolTip(parent, tooltipText, bgColor, accentColor, textColor);
    tooltip->hide();
}

// Mouse events that arrive while active leave the stored colours alone, so switching off resets
// them to the resting pair; otherwise a hover look from before the activation could come back.
void LeftMenuButton::setActive(bool value)
{
    active = value;
    if (!value) {
        currentIconColor = iconColor;
        currentBgColor = bgColor;
    }
    update();
}

void LeftMenuButton::setIconPath(QString path)
{
    iconPath = path;
    update();
}

void LeftMenuButton::setAccentColor(QColor color)
{
    accentColor = color;
    update();
}

void LeftMenuButton::setLookColors(QColor icon, QColor bg)
{
    // The active look ignores the mouse.
    if (active)
        return;
    currentIconColor = icon;
    currentBgColor = bg;
}

// The base handler is not called, so clicked goes out here, at the press rather than after the
// release.
void LeftMenuButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !clickable)
        return;
    setLookColors(accentColor, bgPressedColor);
    update();
    tooltip->hide();
    emit clicked(false);
}

void LeftMenuButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setLookColors(iconHoverColor, bgHoverColor);
    update();
    emit released();
}

void LeftMenuButton::enterEvent(QEvent *)
{
    setLookColors(iconHoverColor, bgHoverColor);
    update();
    // Only a collapsed menu needs the tooltip; every animation frame is wider.
    if (width() == 50 && !tooltipText.isEmpty()) {
        moveToolTip();
        tooltip->show();
    }
}

void LeftMenuButton::leaveEvent(QEvent *)
{
    setLookColors(iconColor, bgColor);
    update();
    tooltip->hide();
}

void LeftMenuButton::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    const QRect background(4, 5, w - 8, h - 10);
    // The tab painted over this strip starts at x 7, so the accent remains as an edge about 3
    // pixels wide.
    const QRect accentStrip(4, 5, 20, h - 10);
    // Runs past the right edge so only its left corners show rounded.
    const QRect tab(7, 5, w, h - 10);
    const QRect iconSquare(0, 0, 50, h);
    // In a button 240 pixels wide the text ends at x 215; at the collapsed 50 pixels the rectangle
    // is 0 wide.
    const QRect textRect(25, 0, w - 50, h);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setFont(paintFont);

    QColor text = textColor;
    QColor icon = currentIconColor;
    if (active) {
        fillRounded(painter, accentStrip, accentColor);
        fillRounded(painter, tab, bgActiveColor);
        drawActiveMarker(&painter, activeMarkerPath, w);
        text = textActiveColor;
        icon = iconActiveColor;
    } else if (toggleOn) {
        fillRounded(painter, background, bgHoverColor);
        icon = accentColor;
    } else {
        fillRounded(painter, background, currentBgColor);
    }

    painter.setPen(text);
    painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, this->text());
    drawIcon(&painter, iconPath, iconSquare, icon);
}

// The size of rect counts, not its position: a 20 by 20 icon in the 50 by 50 square lands at (15,
// 15).
void LeftMenuButton::drawIcon(QPainter *painter, QString path, QRect rect, QColor color)
{
    const QPixmap pixmap = tinted(path, color);
    if (pixmap.isNull())
        return;
    painter->drawPixmap((rect.width() - pixmap.width()) / 2, (rect.height() - pixmap.height()) / 2, pixmap);
}

// Tinted like the tab so that the two merge. Drawn at width - 5, no more than the image's first 5
// columns fall inside the button.
void LeftMenuButton::drawActiveMarker(QPainter *painter, QString path, int width)
{
    const QPixmap pixmap = tinted(path, bgActiveColor);
    if (pixmap.isNull())
        return;
    painter->drawPixmap(width - 5, 0, pixmap);
}

// Goes through global coordinates because the button need not be a direct child of the host. The
// tooltip sits 5 pixels right of the button, centred on its 50-pixel height: one 30 pixels high
// starts 10 pixels below the button's top.
void LeftMenuButton::moveToolTip()
{
    const QPoint global = mapToGlobal(QPoint(0, 0));
    const QPoint p = tooltipHost ? tooltipHost->mapFromGlobal(global) : global;
    tooltip->move(p.x() + width() + 5, p.y() + (50 - tooltip->height()) / 2);
}
