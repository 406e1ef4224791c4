#include "cppdiv.h"

CppDiv::CppDiv(QWidget *parent, QColor color)
    : QWidget(parent)
    , color(color)
    , line(this)
    , layout(this)
{
    layout.setContentsMargins(5, 0, 5, 0);
    setColor(color);
    line.setMaximumHeight(1);
    line.setMinimumHeight(1);
    layout.addWidget(&line);
    setMaximumHeight(1);
}

void CppDiv::setColor(QColor color)
{
    // With the alpha, so a translucent theme colour draws a translucent line.
    line.setStyleSheet(QStringLiteral("background: %1;").arg(color.name(QColor::HexArgb)));
    this->color = color;
}
