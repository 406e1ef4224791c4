/*
 * Sets up the main window and handles its events, from building the form to closing. The
 * constructor creates the native window, fills the form, connects the controls and calls
 * initialize_analyzer() last, when the widgets and registered types that its results need are in
 * place. The first show hands the native window to the frameless helper, and nativeEvent() then
 * answers frame messages before Qt sees them. Theme changes reported by the desktop, by the window
 * state or by a native message all end in apply_theme(-1). The member thread links the two ends of
 * a run: while it runs, closing asks first, and the destructor waits for it.
 */
#include "installer.h"

#include "aboutpage.h"
#include "circularprogress.h"
#include "desktoptheme.h"
#include "framelesswindow.h"
#include "gameconstants.h"
#include "jumplist.h"
#include "leftmenu.h"
#include "leftmenubutton.h"
#include "makerlinks.h"
#include "nativewindow.h"
#include "obscuredtext.h"
#include "overlaywidget.h"
#include "qtmaterialcircularprogress.h"
#include "qtmaterialsnackbar.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMediaPlaylist>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace {

// The numbers that the install worker writes into the information file.
constexpr double installerVersion = 1.4;
constexpr double localizationVersion = 1.15;
constexpr int titleBarHeight = 45;
constexpr int spinnerSize = 30;

const QString speakerOnIcon = QStringLiteral(":/icons_svg/images/icons_svg/speaker_on.svg");
const QString speakerOffIcon = QStringLiteral(":/icons_svg/images/icons_svg/speaker_off.svg");

// The close question's title and text, written with tools/obscure-text/obscure-text.py.
const unsigned char closeQuestionTitle[] = {
    0x7f, 0x68, 0x3d, 0xb5, 0xfa, 0xca, 0xb9, 0x2c, 0xbf, 0x66, 0x7a, 0x24,
    0xa9, 0x1a, 0x81, 0xd2, 0x4f, 0x11, 0x0d, 0x45, 0xca, 0xb4, 0x89, 0xd7,
    0x57, 0x06, 0x14, 0x68,
};
const unsigned char closeQuestionText[] = {
    0x7c, 0x4a, 0x3f, 0xad, 0x03, 0x9a, 0xd8, 0x59, 0x1a, 0x67, 0x59, 0x27,
    0x97, 0xe2, 0xfe, 0xa0, 0x3d, 0x96, 0x0c, 0x73, 0xca, 0xb4, 0x88, 0xf8,
    0x57, 0x1c, 0xed, 0x34, 0xa4, 0xf2, 0xf8, 0x48, 0x5f, 0x0b, 0x1d, 0x43,
    0xda, 0xa6, 0x61, 0xb8, 0xd8, 0x47, 0x3b, 0x04, 0x57, 0xc2, 0x9e, 0x81,
    0xf2, 0xb6, 0x6d, 0x73, 0x2b, 0xa1, 0xe9, 0xfa, 0x41, 0xae, 0x75, 0x6b,
    0x31, 0xa5, 0xf1, 0xf9, 0x47, 0x5e, 0x02, 0x1d, 0x67, 0xda, 0x86, 0x99,
    0xd9, 0x5e, 0x45, 0x14, 0x03, 0x52, 0xc0, 0xbe, 0x8f, 0xd9, 0x4e, 0x38,
    0x0b, 0x5d, 0xc9, 0xbc, 0x6f, 0xb6, 0x25, 0x74, 0x7a, 0x33, 0x8f, 0xf0,
    0xe0, 0xbf, 0x00, 0x7d, 0x44, 0xc2, 0xd9, 0x8a, 0xe7, 0xf9, 0x5d, 0x45,
    0x05, 0x02, 0x5e, 0xc3, 0xbb, 0x8e, 0xd2, 0x4d, 0x35, 0xf2, 0x28, 0x97,
    0xf6, 0xcb, 0xb6, 0x00, 0x72, 0x4c, 0xc9, 0xd0, 0x9e, 0x9f, 0xe0, 0x5d,
    0x27, 0x19, 0x6d, 0xd8, 0xb8, 0xe6, 0xf7, 0x5c, 0x43, 0x0f, 0x01, 0x50,
    0xcf, 0x87, 0x75, 0xad, 0x16, 0x69, 0x5d, 0x2a, 0xa6, 0xf7, 0xcb, 0xb4,
    0x24, 0x8a, 0x10, 0x60, 0x27, 0xfe, 0xed, 0xbc, 0x3a, 0x7a, 0x6e, 0xc0,
    0x27, 0xb6, 0xe5, 0xef, 0xa3, 0x30, 0x60, 0x5f, 0xd7, 0xcf, 0xb0, 0x8f,
    0xff, 0x4a, 0x05, 0x09, 0x67, 0xd6, 0x82, 0x62, 0x4b, 0x52, 0x0b, 0x13,
    0x6b, 0xde, 0x82, 0x64, 0xba, 0x07, 0x79, 0x77, 0x06, 0x7b, 0xc5, 0x9a,
    0x82, 0xfc, 0xb9, 0x61, 0x50, 0x2e, 0xa6, 0xec, 0xf9, 0xa9, 0x1d, 0x68,
    0x60, 0xce, 0xd7, 0x85, 0x92, 0xed, 0xa9, 0x71, 0x42, 0x3d, 0x89, 0xfc,
    0xed, 0xbb, 0x09, 0x78, 0x18, 0x07, 0x7a, 0xc7, 0xb7, 0x82, 0xd6, 0xb8,
    0x6f, 0x78, 0x2d, 0xb3, 0xeb, 0xe3, 0xa9, 0x3c, 0x8f, 0x16, 0x59, 0xd5,
    0xa3, 0x91, 0xe5, 0x50, 0x08, 0x1e, 0x7a,
};

} // namespace

Installer::Installer(QWidget *parent)
    : QMainWindow(parent)
    , snackbar(new QtMaterialSnackbar(this))
    , thread(this)
    , player(new QMediaPlayer(this))
    , desktopTheme(new Platform::DesktopTheme(this))
{
    // These attributes and flags come before createWinId(), because the native window takes its
    // transparency and frame from them when it is created. Qt on Windows needs the frameless hint
    // for a translucent top-level window.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The QWindow and its native handle must exist before the form is built.
    createWinId();

    // Creates the widgets behind ui, so no ui member may be used above this call. It also connects
    // slots named in the on_object_signal pattern, which is how theme_btn reaches
    // on_theme_btn_clicked() without a connect() below.
    ui.setupUi(this);
    setup_jump_list();
    ui.stackedChecks->direction = Qt::Vertical;
    ui.Force_install->hide();
    overlay = new OverlayWidget(ui.app_pages, 250);

    connect(ui.close_app_btn, &QAbstractButton::released, this, &QWidget::close);
    connect(ui.minimize_app_btn, &QAbstractButton::released, this, &QWidget::showMinimized);
    connect(ui.left_menu_frame->toggleButton, &QAbstractButton::released, this, &Installer::on_menu_toggled);
    connect(overlay, &OverlayWidget::pressed, this, &Installer::on_overlay_pressed);
    connect(desktopTheme, &Platform::DesktopTheme::themeChanged, this, &Installer::on_desktop_theme_changed);
    snackbar->setPersianFont();

    // Queued calls between threads store copies of their arguments and look the types up by name.
    // Without these registrations Qt would drop such a call with a warning, so they precede
    // initialize_analyzer(). The last name is written without a space after the comma, which is
    // the normalized form Qt uses in signatures.
    qRegisterMetaType<SAnalyzer>("SAnalyzer");
    qRegisterMetaType<LoggerState>("LoggerState");
    qRegisterMetaType<QVector<QPair<qint8, int>>>("QVector<QPair<qint8,int>>");

    setup_widgets();
    setup_music();
    connect(ui.speaker, &QAbstractButton::released, this, &Installer::toggle_music);

    aboutPage = new AboutPage(this);
    fill_about_page();
    initialize_analyzer();
}

Installer::~Installer()
{
    // A running installation or removal is let finish: the game files must
    // not be left half written.
    if (thread.isRunning()) {
        // quit() only asks the thread's event loop to end, so a slot already at work there returns
        // first. wait() has no time limit and blocks the window's thread until then. Destroying a
        // QThread that still runs would abort the program.
        thread.quit();
        thread.wait();
    }
}

void Installer::setup_widgets()
{
    setup_left_menu();
    ui.game_name->setText(gameTitle);
    // Two fixed decimals keep the numbers aligned in style: 1.15 shows as "1.15", and 1.4 on the
    // next line shows as "1.40".
    ui.sub_ver->setText(QString::number(localizationVersion, 'f', 2));
    ui.Installer_ver->setText(QString::number(installerVersion, 'f', 2));
    ui.progressBar->setProgressType(0);
    // Green is the starting colour; startup_analyzer_callback() changes it to yellow or red when a
    // result calls for it.
    ui.progressBar->setProgressColor(QColor(QStringLiteral("#00ff00")));
    setup_spinners();

    // A different widget from progressBar above, told apart by one capital letter: this is the bar
    // whose setStatus() finish_operation() calls, while progressBar follows the analysis.
    ui.progressbar->fontSize = 50;
    ui.progressbar->addShadow();
    ui.progressbar->progressWidth = 16;
    ui.progressbar->setColors(QColor(QStringLiteral("#568af2")), QColor(QStringLiteral("#E6E6E6")),
                              QColor(QStringLiteral("#222222")));

    for (QtMaterialRaisedButton *button : {ui.Start_Install_btn, ui.Force_install}) {
        button->setOverlayStyle(2);
        button->setDisabledBackgroundColor(QColor(70, 70, 70));
    }

    update_status_labels();
    apply_theme(-1);
}

void Installer::setup_spinners()
{
    // The position in this list is the analysis step number, because startup_analyzer_callback()
    // deletes spinners[step] when that step reports. Keep the order equal to its statusWidgets;
    // the sixth step shows text instead of a spinner.
    const std::array<QFrame *, 5> frames {ui.Game_exist, ui.support_game, ui.detect_operation,
                                          ui.Required_space, ui.Installer_permision};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto *spinner = new QtMaterialCircularProgress(this);
        spinner->setSize(spinnerSize);
        // setParent() puts a widget at (0, 0) of its new parent, so move() has to follow it. From
        // here the frame owns the spinner.
        spinner->setParent(frames[i]);
        spinner->move(-2, -2);
        spinners[i] = spinner;
    }
}

void Installer::setup_music()
{
    auto *playlist = new QMediaPlaylist(this);
    playlist->addMedia(QMediaContent(QUrl(QStringLiteral("qrc:/sounds/Resource/sounds/background_sound.mp3"))));
    playlist->setPlaybackMode(QMediaPlaylist::Loop);
    player->setPlaylist(playlist);
    player->setVolume(70);
    // Loading is asynchronous, so playback is started from the status signal and not from here.
    connect(player, &QMediaPlayer::mediaStatusChanged, this, &Installer::play_when_loaded);
}

void Installer::setup_jump_list()
{
    Platform::JumpList jumpList;
    jumpList.addLink(tr("Velmor telegram channel"), QStringLiteral("explorer"),
                     {QString::fromLatin1(makerChannelLink)});
    jumpList.addLink(tr("Velmor Support"), QStringLiteral("explorer"), {QString::fromLatin1(makerSupportLink)});
    jumpList.setTasksVisible(true);
}

void Installer::play_when_loaded(QMediaPlayer::MediaStatus status)
{
    // The player is stopped when it reports LoadedMedia. Other statuses, a failed load among them,
    // start nothing.
    if (status == QMediaPlayer::LoadedMedia)
        player->play();
}

void Installer::toggle_music()
{
    // The icon is changed together with the state. While the player is stopped, as before the
    // track has loaded, the button does nothing and the icon stays.
    switch (player->state()) {
    case QMediaPlayer::PlayingState:
        player->pause();
        ui.speaker->setIcon(QIcon(speakerOffIcon));
        break;
    case QMediaPlayer::PausedState:
        player->play();
        ui.speaker->setIcon(QIcon(speakerOnIcon));
        break;
    case QMediaPlayer::StoppedState:
        break;
    }
}

void Installer::on_menu_toggled()
{
    // The overlay follows the menu's own flag instead of keeping a second one, so expanded must
    // already hold the new state when this slot runs.
    overlay->setOverlayVisible(ui.left_menu_frame->expanded);
}

void Installer::on_overlay_pressed()
{
    // Hidden here because on_menu_toggled() listens to the menu button's released(), which a press
    // on the overlay does not cause.
    overlay->setOverlayVisible(false);
    ui.left_menu_frame->toggle_animation();
}

void Installer::on_desktop_theme_changed()
{
    apply_theme(-1);
}

void Installer::showEvent(QShowEvent *)
{
    // A window gets a show event again after being hidden, and a second pass would put another
    // FramelessWindow on the same handle.
    if (frameTakenOver)
        return;
    frameTakenOver = true;

    QWindow *handle = windowHandle();
    // createWinId() in the constructor has made this handle, so a null here means that the set-up
    // order was broken; qFatal() ends the program.
    if (!handle)
        qFatal("Failed to retrieve the window handle.");
    auto *frameless = new Platform::FramelessWindow(handle);
    frameless->setResizable(false);
    Platform::addNativeFrameStyles(static_cast<std::uintptr_t>(winId()));
    frameless->setTitleBarHeight(titleBarHeight);
    // Controls that must keep receiving clicks although they may lie in the 45-pixel title bar
    // strip. A new control placed there has to be added to this list.
    QWidget *const clickTaking[] = {ui.minimize_app_btn, ui.close_app_btn, ui.left_menu_frame,
                                    &ui.left_menu_frame->panel, ui.theme_btn, ui.speaker};
    for (QWidget *widget : clickTaking)
        frameless->setHitTestVisible(widget);
}

void Installer::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange || e->type() == QEvent::ActivationChange)
        apply_theme(-1);
}

bool Installer::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(eventType)
    if (!message)
        return false;
#ifdef Q_OS_WIN
    // The frame styles would otherwise bring back a native caption, border
    // and sizing edges whenever Windows recalculates the frame.
    std::intptr_t answer = 0;
    // A true return keeps the message from Qt and makes *result the window procedure's answer. Qt
    // 5 takes that answer as a long, which has 32 bits on Windows, hence the cast below.
    if (Platform::answerFramelessMessage(message, &answer)) {
        *result = long(answer);
        return true;
    }
#else
    Q_UNUSED(result)
#endif
    if (!Platform::isThemeChangeMessage(message))
        return false;
    apply_theme(-1);
    return true;
}

void Installer::closeEvent(QCloseEvent *event)
{
    // The question is asked only while the thread runs; otherwise the window closes at once. After
    // a yes the event is accepted, and the destructor still waits for the work to end.
    if (!thread.isRunning() || confirm_close())
        event->accept();
    else
        event->ignore();
}

bool Installer::confirm_close()
{
    QMessageBox question(QMessageBox::Question, revealText(closeQuestionTitle, sizeof closeQuestionTitle),
                         revealText(closeQuestionText, sizeof closeQuestionText),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.button(QMessageBox::Yes)->setText(tr("بله"));
    question.button(QMessageBox::No)->setText(tr("خیر"));
    // Enter on the untouched dialog therefore keeps the window open, and anything but Yes counts
    // as a refusal.
    question.setDefaultButton(QMessageBox::No);
    // exec() runs its own event loop, so reports from the worker thread go on reaching the window
    // while the question is open.
    return question.exec() == QMessageBox::Yes;
}
