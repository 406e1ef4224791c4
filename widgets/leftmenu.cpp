/*
 * Runs a side menu that slides open over its neighbours. The visible part is panel, a child of
 * this frame's parent and not of the frame, so it can widen while the frame keeps its narrow place
 * in the layout. toggle_animation flips expanded and plays one animation forwards or backwards
 * between the two widths, and each step fixes the panel's width. The show and resize handlers keep
 * the panel on the frame, and the owner adds its buttons to topLayout and bottomLayout.
 */
#include "leftmenu.h"
#include "cppdiv.h"
#include "leftmenubutton.h"
#include "menucolors.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
const QString menuIcon = QStringLiteral(":/ui/images/svg_icons/icon_menu.svg");
const QString menuCloseIcon = QStringLiteral(":/ui/images/svg_icons/icon_menu_close.svg");
const QString activeMarker = QStringLiteral(":/ui/images/svg_icons/active_menu.svg");
} // namespace

LeftMenu::LeftMenu(QWidget *parent)
    : QFrame(parent)
    , topLayout(nullptr)
    , bottomLayout(nullptr)
    , toggleButton(nullptr)
    , panel(parent)
    , divider(nullptr)
    , expanded(false)
    , animation(&panel, "minimumWidth")
    , collapsedWidth(50)
    , expandedWidth(210)
    , layout(nullptr)
    , topFrame(nullptr)
    , bottomFrame(nullptr)
{
    panel.setStyleSheet(QStringLiteral("background: #1b1e23; border-radius:8;"));
    animation.setEasingCurve(QEasingCurve::InOutQuint);
    animation.setDuration(250);
    animation.setStartValue(collapsedWidth);
    animation.setEndValue(expandedWidth);
    // The animation itself writes only the minimum width; this slot sets the maximum too.
    connect(&animation, &QVariantAnimation::valueChanged, this, &LeftMenu::applyAnimatedWidth);

    layout = new QVBoxLayout(&panel);
    layout->setSpacing(0);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    topFrame = new QFrame(&panel);
    topFrame->setObjectName(QStringLiteral("top_frame"));
    // The top frame keeps to the upper end and the bottom frame to the lower one, with the spare
    // height between them.
    layout->addWidget(topFrame, 0, Qt::AlignTop);
    bottomFrame = new QFrame(&panel);
    bottomFrame->setObjectName(QStringLiteral("bottom_frame"));
    layout->addWidget(bottomFrame, 0, Qt::AlignBottom);

    topLayout = new QVBoxLayout(topFrame);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(1);
    bottomLayout = new QVBoxLayout(bottomFrame);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(1);

    divider = new CppDiv(&panel, QColor(QStringLiteral("#272c36")));

    const MenuColors colors = standardMenuColors();
    // The grandparent hosts the tooltip so it can reach over the pages.
    toggleButton = new LeftMenuButton(parent ? parent->parentWidget() : nullptr,
                                      QStringLiteral("بستن منو"), QString(),
                                      QStringLiteral("بازکردن منو"), menuIcon, true,
                                      colors.bg, colors.bgHover, colors.bgPressed, colors.bgActive,
                                      colors.icon, colors.iconHover, colors.iconActive, colors.accent,
                                      colors.text, colors.textActive, activeMarker);
    // Connected here, ahead of any slot the owner adds to this button, so those slots find
    // expanded already switched.
    connect(toggleButton, &QAbstractButton::released, this, &LeftMenu::toggle_animation);

    topLayout->addWidget(toggleButton);
    topLayout->addWidget(divider);
}

// Can also be called directly, without the button. The new state is recorded before the animation
// starts, so expanded tells where the menu is heading, not whether it has arrived.
void LeftMenu::toggle_animation()
{
    // Each run starts from its own end, even when it cuts the other one short.
    if (animation.state() != QAbstractAnimation::Stopped)
        animation.stop();

    QString icon;
    if (expanded) {
        animation.setDirection(QAbstractAnimation::Backward);
        update();
        expanded = false;
        toggleButton->toggleOn = false;
        icon = menuIcon;
    } else {
        animation.setDirection(QAbstractAnimation::Forward);
        expanded = true;
        toggleButton->toggleOn = true;
        icon = menuCloseIcon;
    }
    toggleButton->setIconPath(icon);

    // The animation is a member used for each run, so it must not delete itself when it stops.
    if (animation.state() != QAbstractAnimation::Running)
        animation.start(QAbstractAnimation::KeepWhenStopped);
}

void LeftMenu::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Once a run has fixed the panel's width, that width overrules the one asked for here: an open
    // menu stays at 210 and takes only the new height.
    panel.resize(collapsedWidth, event->size().height());
}

void LeftMenu::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Both widgets have the same parent, so pos() can be used as it is. The raise puts the panel
    // above siblings that were created later, such as the pages.
    panel.move(pos());
    panel.resize(size());
    panel.raise();
}

void LeftMenu::applyAnimatedWidth(const QVariant &value)
{
    // Raising the minimum alone would widen the panel, but lowering it again would not make it
    // narrower; the fixed width works both ways.
    panel.setFixedWidth(value.toInt());
}
