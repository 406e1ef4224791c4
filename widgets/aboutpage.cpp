/*
 * Shows a fixed-size panel that fades in and out over its parent together with an overlay.
 * showAboutPage and hideAboutPage record the wanted state in shown and send one animation towards
 * 1 or 0; its value signal switches the opacity effect, and its finished signal hides the page
 * once it has reached zero. Event filters on the parent and on the overlay keep the page centred
 * and on top, and event() moves the parent's filter along when the page gets a new parent.
 */
#include "aboutpage.h"
#include "makerlinks.h"
#include "overlaywidget.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Given to the overlay as well, so that both fades last equally long.
constexpr int fadeDuration = 370;

// The markers are the normal, hover and pressed backgrounds, filled in by addSiteButton.
const QString siteButtonStyle = QStringLiteral(
    "QPushButton {\n"
    "    border: none;\n"
    "    color: white;\n"
    "    border-radius: 6;\n"
    "    background-color: %1;\n"
    "    font: 10pt \"Vazir\";\n"
    "}\n"
    "QPushButton:hover {\n"
    "    background-color: %2;\n"
    "}\n"
    "QPushButton:pressed {\n"
    "    background-color: %3;\n"
    "}\n");
} // namespace

// Members are initialised in the order the header declares them, so opacityEffect has to stay
// declared before fade, which takes it as its target. The overlay is a child of the parent and not
// of the page, since it lies beneath the page and would otherwise fade and move with it.
AboutPage::AboutPage(QWidget *parent)
    : QWidget(parent)
    , opacityEffect(new QGraphicsOpacityEffect(this))
    , fade(new QPropertyAnimation(opacityEffect, "opacity", this))
    , overlay(new OverlayWidget(parent, fadeDuration))
    , textBrowser(nullptr)
    , gridLayout(nullptr)
    , siteButtonsWidget(nullptr)
    , buttonsLayout(nullptr)
    , scrollArea(nullptr)
    , logo(nullptr)
    , shown(false)
{
    setFixedSize(550, 250);
    attachToParent();
    setGraphicsEffect(opacityEffect);

    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::InOutQuint);
    fade->setDuration(fadeDuration);

    // Hidden explicitly, so it stays hidden when the window is shown.
    setVisible(false);
    setEnabled(false);

    connect(fade, &QAbstractAnimation::finished, this, &AboutPage::onFadeFinished);
    connect(fade, &QVariantAnimation::valueChanged, this, &AboutPage::useEffectOnlyWhileFading);
    connect(overlay, &OverlayWidget::pressed, this, &AboutPage::onOverlayPressed);
    // Filters run newest first, so the overlay raises itself on the parent's
    // ChildAdded after the page has; following its raises keeps the page
    // directly above it.
    overlay->installEventFilter(this);

    setupUi();
}

AboutPage::~AboutPage() = default;

// Lays out two columns: the logo above the site buttons on the left, and the text browser across
// both rows on the right.
void AboutPage::setupUi()
{
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFixedSize(104, 66);
    gridLayout->addWidget(logo, 0, 0);
    // QIcon may return a smaller picture than asked for but not a larger one, so the scaling below
    // brings it up to the label's size. If the picture cannot be loaded, the label stays empty and
    // keeps its place.
    const QPixmap picture = QIcon(QStringLiteral(":/png/images/png/velmor_logo.png"))
                                .pixmap(logo->size(), QIcon::Normal, QIcon::Off);
    if (!picture.isNull())
        logo->setPixmap(picture.scaled(logo->size(), Qt::KeepAspectRatio, Qt::FastTransformation));

    auto *buttonsContainer = new QWidget(this);
    buttonsContainer->setObjectName(QStringLiteral("site_buttons_w"));
    buttonsContainer->setMaximumWidth(104);
    auto *containerLayout = new QVBoxLayout(buttonsContainer);
    containerLayout->setSpacing(5);
    containerLayout->setObjectName(QStringLiteral("site_buttons_w_layout"));
    containerLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(buttonsContainer, 1, 0, 1, 1);

    scrollArea = new QScrollArea(buttonsContainer);
    scrollArea->setObjectName(QStringLiteral("scroll_area"));
    scrollArea->setStyleSheet(QStringLiteral("background: transparent;"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // With the bars hidden, more buttons than fit can still be reached with the mouse wheel.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);

    // Needs no parent, because setWidget below takes ownership. It and buttonsLayout must exist
    // before the first addSiteButton call.
    siteButtonsWidget = new QWidget();
    siteButtonsWidget->setObjectName(QStringLiteral("site_buttons"));
    buttonsLayout = new QVBoxLayout(siteButtonsWidget);
    buttonsLayout->setObjectName(QStringLiteral("buttonsLayout"));
    buttonsLayout->setAlignment(Qt::AlignTop);
    buttonsLayout->setContentsMargins(5, 5, 5, 5);

    addSiteButton(QStringLiteral("Velmor CH"), QString::fromLatin1(makerChannelLink), QColor(193, 93, 23));
    addSiteButton(QStringLiteral("Support"), QString::fromLatin1(makerSupportLink), QColor(69, 207, 138));

    // Set after the layout is in place, as QScrollArea requires.
    scrollArea->setWidget(siteButtonsWidget);
    containerLayout->addWidget(scrollArea);

    textBrowser = new QTextBrowser(this);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    textBrowser->setStyleSheet(QStringLiteral("background-color: rgb(27, 30, 35); border-radius: 8px; padding: 5px;"));
    textBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridLayout->addWidget(textBrowser, 0, 1, 2, 1);
}

// Adds a button below the existing ones, with the address as its tooltip. The hover and pressed
// colours are derived from color: half as bright again, and half as bright.
void AboutPage::addSiteButton(QString text, QString url, QColor color)
{
    auto *button = new QPushButton(siteButtonsWidget);
    button->setText(text);
    button->setObjectName(text);
    button->setFixedHeight(28);
    button->setToolTip(url);
    button->setStyleSheet(siteButtonStyle.arg(color.name(), color.lighter(150).name(), color.darker(200).name()));
    buttonsLayout->addWidget(button);
    // released(), so pressing and dragging off the button still opens the link.
    connect(
        button, &QAbstractButton::released, button,
        [url] { QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode)); }, Qt::DirectConnection);
}

// Also works in the middle of a fade-out, since everything hideAboutPage changed is set back here.
void AboutPage::showAboutPage()
{
    shown = true;
    restartFade(1.0);
    overlay->setOverlayVisible(true);
    // Comes after the overlay is shown, so that the page ends up above it.
    raise();
    show();
    setEnabled(true);
    // Undoes the flag set by hideAboutPage; otherwise a reopened page would ignore clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void AboutPage::hideAboutPage()
{
    shown = false;
    restartFade(0.0);
    overlay->setOverlayVisible(false);
    // Stays visible until the fade ends, but lets the mouse through at once.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void AboutPage::restartFade(double endValue)
{
    // A reversal runs from the opacity on screen over the full duration.
    fade->stop();
    // The current value must be read before the end value is changed, because setting either end
    // makes the animation recompute it.
    fade->setStartValue(fade->currentValue());
    fade->setEndValue(endValue);
    fade->start();
}

// Runs at each step of the fade: a value of 1.0 switches the effect off, and the first one below
// 1.0 on the way out switches it on again.
void AboutPage::useEffectOnlyWhileFading(const QVariant &opacity)
{
    // Fully shown, the effect would draw the page as it is, but over the
    // bounds of every partial repaint inside it, and so a second time over
    // what had not been repainted; only a fade needs it.
    opacityEffect->setEnabled(opacity.toReal() < 1.0);
}

void AboutPage::onFadeFinished()
{
    // A fade-in also ends here, at 1, and must leave the page alone. The last step yields exactly
    // the end value, so comparing with 0 is enough. A fade cut short by stop() does not emit
    // finished, so reopening the page in mid-fade does not hide it.
    if (fade->currentValue().toFloat() == 0) {
        setVisible(false);
        setEnabled(false);
    }
}

void AboutPage::onOverlayPressed()
{
    // While the page fades out shown is already false, so a press arriving then brings it back.
    if (shown)
        hideAboutPage();
    else
        showAboutPage();
}

// Called from the constructor and after each change of parent; without a parent there is nothing
// to follow.
void AboutPage::attachToParent()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    host->installEventFilter(this);
    centreOnParent();
    raise();
}

// Needs a parent. In a 900 by 540 window the centres are (449, 269) and (274, 124), which puts the
// page at (175, 145).
void AboutPage::centreOnParent()
{
    move(parentWidget()->rect().center() - rect().center());
}

bool AboutPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        // The page is in no layout, so it has to follow the parent's size itself. A newly added
        // child would lie above it, hence the raise.
        if (event->type() == QEvent::Resize)
            centreOnParent();
        else if (event->type() == QEvent::ChildAdded)
            raise();
    } else if (watched == overlay && event->type() == QEvent::ZOrderChange && overlay->parent() == parent()) {
        // Raising the page sends the order event to the page, not to the overlay, so this does not
        // trigger itself.
        raise();
    }
    // The events are only observed; returning true would keep them from the parent or the overlay.
    return false;
}

bool AboutPage::event(QEvent *event)
{
    // At this point parent() is still the old one, the last chance to take the filter off it.
    // ParentChange then arrives with the new parent in place.
    if (event->type() == QEvent::ParentAboutToChange) {
        if (parent())
            parent()->removeEventFilter(this);
    } else if (event->type() == QEvent::ParentChange) {
        attachToParent();
    }
    return QWidget::event(event);
}

void AboutPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An alpha of 200 out of 255 lets a little of the overlay show through.
    painter.setBrush(QColor(27, 27, 35, 200));
    painter.setOpacity(1.0);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(rect(), 8, 8);
}
