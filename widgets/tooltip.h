#pragma once

#include <QColor>
#include <QLabel>

// The pill beside a collapsed menu button. A child of the window content,
// not a tool-tip window, so it can reach over the pages.
class _ToolTip final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(_ToolTip)

public:
    _ToolTip(QWidget *parent, QString text, QColor bgColor, QColor accentColor, QColor textColor);

    void applyStyle(QColor bg);

private:
    QColor bgColor;
    QColor accentColor;
    QColor textColor;
};
