#include "tooltip.h"

#include <QGraphicsDropShadowEffect>

_ToolTip::_ToolTip(QWidget *parent, QString text, QColor bgColor, QColor accentColor, QColor textColor)
    : QLabel(parent)
    , bgColor(bgColor)
    , accentColor(accentColor)
    , textColor(textColor)
{
    setObjectName(QStringLiteral("label_tooltip"));
    applyStyle(bgColor);
    setMinimumHeight(34);
    setText(text);
    adjustSize();

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(30);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 80));
    setGraphicsEffect(shadow);
}

void _ToolTip::applyStyle(QColor bg)
{
    // The radius is half the minimum height: a one-line tooltip is a pill.
    setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; padding-left: 10px; "
                                 "padding-right: 10px; border-radius: 17px; border: 0px solid transparent; "
                                 "border-left: 3px solid %3; font: 800 9pt \"Segoe UI\"; }")
                      .arg(bg.name(QColor::HexArgb), textColor.name(QColor::HexArgb),
                           accentColor.name(QColor::HexArgb)));
    bgColor = bg;
    adjustSize();
    update();
}
