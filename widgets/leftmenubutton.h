#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QString>

class QPainter;
class _ToolTip;

// A left-menu entry that paints itself and handles the mouse on its own, so
// it never enters QPushButton's pressed state. Actions hang on released().
class LeftMenuButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(LeftMenuButton)

public:
    LeftMenuButton(QWidget *parent, QString text, QString objectName, QString tooltipText, QString iconPath,
                   bool clickable, QColor bgColor, QColor bgHoverColor, QColor bgPressedColor,
                   QColor bgActiveColor, QColor iconColor, QColor iconHoverColor, QColor iconActiveColor,
                   QColor accentColor, QColor textColor, QColor textActiveColor, QString activeMarkerPath);

    void setActive(bool value);
    void setIconPath(QString path);
    void setAccentColor(QColor color);
    bool isActive() const { return active; }

    // Written directly by the theme, which then restyles the tooltip and repaints.
    QColor bgColor;
    QColor bgHoverColor;
    QColor bgPressedColor;
    QColor bgActiveColor;
    QColor currentBgColor;
    // Set by the left menu on its toggle button while the menu is open.
    bool toggleOn;
    _ToolTip *tooltip;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawIcon(QPainter *painter, QString path, QRect rect, QColor color);
    void drawActiveMarker(QPainter *painter, QString path, int width);
    void moveToolTip();
    void setLookColors(QColor icon, QColor bg);

    QString tooltipText;
    QString activeMarkerPath;
    QString iconPath;
    bool clickable;
    QColor accentColor;
    QColor iconColor;
    QColor iconHoverColor;
    QColor iconActiveColor;
    QColor currentIconColor;
    QColor textColor;
    QColor textActiveColor;
    QWidget *tooltipHost;
    bool active;
    QFont paintFont;
};
