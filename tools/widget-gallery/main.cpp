// A window with every widget of our own, wired roughly as the installer does,
// to look at them and play with them without the game folder. With a file
// name as argument it saves a picture of the window there and quits, for
// looking at them on a machine without a display.
#include "aboutpage.h"
#include "circularprogress.h"
#include "cppdiv.h"
#include "customqframe.h"
#include "leftmenu.h"
#include "leftmenubutton.h"
#include "logoanimation.h"
#include "menucolors.h"
#include "overlaywidget.h"
#include "qcustomstackedwidget.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString icons = QStringLiteral(":/ui/images/svg_icons/");

// Uses one text for all three label arguments. The host is the frame around the whole body, the
// same one LeftMenu picks for its toggle button, so that tooltips can reach over the pages.
LeftMenuButton *menuButton(QWidget *host, const QString &text, const QString &icon)
{
    const MenuColors c = standardMenuColors();
    return new LeftMenuButton(host, text, text, text, icon, true, c.bg, c.bgHover, c.bgPressed, c.bgActive, c.icon,
                              c.iconHover, c.iconActive, c.accent, c.text, c.textActive,
                              icons + QStringLiteral("active_menu.svg"));
}

// Builds one page for the stack; a null content leaves just the title. The layout makes the label
// and the content children of the page, so a content widget may be created without a parent.
QWidget *page(const QString &title, QWidget *content)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    auto *label = new QLabel(title);
    label->setStyleSheet(QStringLiteral("color: #dce1ec; font: 16pt;"));
    layout->addWidget(label, 0, Qt::AlignHCenter);
    if (content)
        layout->addWidget(content, 1, Qt::AlignCenter);
    return widget;
}

// Returns the button so that the caller can connect it in the same statement.
QPushButton *action(QLayout *layout, const QString &text)
{
    auto *button = new QPushButton(text);
    layout->addWidget(button);
    return button;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Registered before any widget exists, because style sheets such as the one of the about
    // page's buttons name the Vazir family.
    for (const char *font : {":/font/Resource/font/Vazir.ttf", ":/font/Resource/font/YekanBakh.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Widget gallery"));
    window.resize(900, 540);
    auto *outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *pod = new CustomQFrame(&window);
    // CustomQFrame's style rule selects this object name; under another name the frame would show
    // none of its colours.
    pod->setObjectName(QStringLiteral("pod_bg_app"));
    // The same colour that CustomQFrame starts with as its current one. setColor does not update
    // that record, so a different colour here would make the first fade jump.
    pod->setColor(QColor(44, 49, 60));
    outer->addWidget(pod);
    auto *podLayout = new QVBoxLayout(pod);

    auto *titleBar = new QHBoxLayout;
    auto *logo = new LogoAnimation(pod);
    logo->setText(logo->latinLogoText());
    logo->setStyleSheet(QStringLiteral("color: #dce1ec;"));
    titleBar->addWidget(logo);
    titleBar->addStretch();
    podLayout->addLayout(titleBar);

    auto *body = new QWidget(pod);
    podLayout->addWidget(body, 1);
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto *menu = new LeftMenu(body);
    // The menu's collapsed width. The frame keeps this slot in the layout while its panel, a child
    // of body, widens over the pages, so opening the menu does not move them.
    menu->setFixedWidth(50);
    bodyLayout->addWidget(menu);

    auto *stack = new QCustomStackedWidget(body);
    bodyLayout->addWidget(stack, 1);
    // The page layout below takes ownership.
    auto *ring = new CircularProgress(nullptr);
    ring->setFixedSize(220, 220);
    ring->fontSize = 30;
    ring->progressWidth = 16;
    ring->addShadow();
    ring->setColors(QColor(0x56, 0x8a, 0xf2), QColor(0xe6, 0xe6, 0xe6), QColor(0x22, 0x22, 0x22));
    stack->addWidget(page(QStringLiteral("Check"), nullptr));
    stack->addWidget(page(QStringLiteral("Process"), ring));
    stack->addWidget(page(QStringLiteral("Finish"), nullptr));

    // The same 250 ms as the menu's own animation.
    auto *overlay = new OverlayWidget(stack, 250);
    // LeftMenu connected its toggle to this signal in its constructor, and slots run in the order
    // they were connected, so expanded already holds the new state here.
    QObject::connect(menu->toggleButton, &QAbstractButton::released, overlay,
                     [=] { overlay->setOverlayVisible(menu->expanded); });
    // This calls the toggle directly and not through the button, so the handler above does not run
    // and the overlay has to be hidden here.
    QObject::connect(overlay, &OverlayWidget::pressed, menu, [=] {
        overlay->setOverlayVisible(false);
        menu->toggle_animation();
    });

    LeftMenuButton *check = menuButton(pod, QStringLiteral("Check"), icons + QStringLiteral("icon_check.svg"));
    check->setActive(true);
    menu->topLayout->addWidget(check);
    menu->topLayout->addWidget(menuButton(pod, QStringLiteral("Process"), icons + QStringLiteral("icon_patch.svg")));
    menu->bottomLayout->addWidget(new CppDiv(&menu->panel, QColor(0x27, 0x2c, 0x36)));
    LeftMenuButton *about = menuButton(pod, QStringLiteral("About"), icons + QStringLiteral("icon_info.svg"));
    menu->bottomLayout->addWidget(about);

    auto *actions = new QHBoxLayout;
    podLayout->addLayout(actions);
    QObject::connect(action(actions, QStringLiteral("Previous page")), &QPushButton::released, stack,
                     &QCustomStackedWidget::slideToPreviousWidget);
    QObject::connect(action(actions, QStringLiteral("Next page")), &QPushButton::released, stack,
                     &QCustomStackedWidget::slideToNextWidget);
    // progress() is the value on screen, not the target of a running animation: a click at 30
    // during a run from 20 to 40 aims at 50. The cap makes 90 go to 100.
    QObject::connect(action(actions, QStringLiteral("Progress +20")), &QPushButton::released, ring,
                     [=] { ring->setValueAnimation(qMin(ring->progress() + 20, 100)); });
    // The ring stays red through later progress steps, as nothing here sets its colours again.
    QObject::connect(action(actions, QStringLiteral("Fail")), &QPushButton::released, ring,
                     [=] { ring->setStatus(false); });
    QObject::connect(action(actions, QStringLiteral("Green")), &QPushButton::released, pod, &CustomQFrame::toGreen);
    QObject::connect(action(actions, QStringLiteral("Red")), &QPushButton::released, pod, &CustomQFrame::toRed);

    // Not part of a layout: the page centres itself over the window and stays hidden until its
    // menu button is released.
    auto *aboutPage = new AboutPage(&window);
    aboutPage->textBrowser->setHtml(QStringLiteral("<p style=\"color:#dce1ec\">About text goes here.</p>"));
    QObject::connect(about, &QAbstractButton::released, aboutPage, &AboutPage::showAboutPage);

    window.show();
    // QApplication has already removed the options it knows, such as -platform, from argc and
    // argv, so what is left is the picture's name.
    if (argc > 1) {
        const QString shot = QString::fromLocal8Bit(argv[1]);
        // Runs from the event loop because exit has no effect before exec has started. The exit
        // code is 1 when the picture could not be saved.
        QTimer::singleShot(0, &window, [&window, shot] { QApplication::exit(window.grab().save(shot) ? 0 : 1); });
    }
    return app.exec();
}
