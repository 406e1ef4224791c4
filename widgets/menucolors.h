#pragma once

#include <QColor>

// The colour set that every left-menu button, the menu's own toggle included,
// is built with; the theme later replaces only the backgrounds.
struct MenuColors
{
    QColor bg;
    QColor bgHover;
    QColor bgPressed;
    QColor bgActive;
    QColor icon;
    QColor iconHover;
    QColor iconActive;
    QColor accent;
    QColor text;
    QColor textActive;
};

MenuColors standardMenuColors();
