/*
 * Tests the installer window as a user and the desktop meet it: its form, themes, closing and
 * dragging, and the analysis that a worker thread runs from the moment an Installer is built. The
 * tests find widgets by object name and steer the window through two hooks: the dark-theme query,
 * which reads desktopIsDark, and the pause hook, with which a test can hold the worker at a known
 * point. init() puts the flag and the pause hook back before each test. A test that holds the
 * worker has to let it go before the window is destroyed, since the destructor waits for it.
 */
#include "installer.h"

#include "circularprogress.h"
#include "cppdiv.h"
#include "customqframe.h"
#include "desktoptheme.h"
#include "framelesswindow.h"
#include "jumplist.h"
#include "leftmenu.h"
#include "leftmenubutton.h"
#include "logoanimation.h"
#include "makerlinks.h"
#include "overlaywidget.h"
#include "pause.h"
#include "pausegate.h"
#include "qcustomstackedwidget.h"
#include "qtmaterialcircularprogress.h"
#include "qtmaterialprogress.h"
#include "qtmaterialraisedbutton.h"
#include "questionanswerer.h"
#include "tooltip.h"
#include "workerthread.h"

#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMediaPlaylist>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <memory>

namespace {

// Each accent occurs in the colours of one theme only, so finding it in the style sheet tells
// which theme is shown.
const QString theme0Accent = QStringLiteral("#ff007f");
const QString theme1Accent = QStringLiteral("#fe5656");

// Setting the flag notifies no one. For a window that already exists, a test must also send it an
// event or emit themeChanged before it looks at the flag again.
std::atomic<bool> desktopIsDark {false};

// In a folder without the game the two steps that read its files do not
// pause, so the fourth pause follows the update row's result.
constexpr int emptyFolderAnalysisPauses = 4;

// Counts paint events anywhere in the window.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to its receiver, so counting does not change what is painted.
        return false;
    }
};

int shownTheme(const Installer &window)
{
    if (window.styleSheet().contains(theme1Accent))
        return 1;
    if (window.styleSheet().contains(theme0Accent))
        return 0;
    // Neither accent was found. As -1 is no theme number, a comparison with 0 or 1 then fails.
    return -1;
}

void sendActivationChange(Installer &window)
{
    QEvent change(QEvent::ActivationChange);
    // sendEvent delivers within this call, so the caller can check the window on its next line
    // without running the event loop.
    QCoreApplication::sendEvent(&window, &change);
}

// The form alone, before the window replaces its placeholders.
struct BareForm
{
    // setupUi makes the widgets descendants of window, which deletes them; ui only holds pointers
    // to them. As no Installer is built, no worker starts and these tests have nothing to wait
    // for.
    BareForm() { ui.setupUi(&window); }

    QMainWindow window;
    Ui_InstallerClass ui;
};

QImage iconImage(const QIcon &icon)
{
    // QIcon has no comparison of its own, so icons are compared as rendered images. The form gives
    // the theme, minimize and close buttons this same icon size of 12.
    return icon.pixmap(12).toImage();
}

// The menu divider's line carries the colour, alpha first.
QString dividerSheet(CppDiv *divider)
{
    // With the alpha in front, the colour #3c4454 appears in this sheet as #ff3c4454.
    return divider->findChild<QFrame *>()->styleSheet();
}

} // namespace

class InstallerWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowHasFixedSizeAndIsNotResizable();
    void formHasEveryObject_data();
    void formHasEveryObject();
    void formSizesAndFonts_data();
    void formSizesAndFonts();
    void formTexts_data();
    void formTexts();
    void formStartsOnTheAnalysisPane();
    void formShowsPicturesAndIconsWithoutText();
    void updatePictureMovesNoOtherWidget_data();
    void updatePictureMovesNoOtherWidget();
    void titleSetByMainSurvivesShowAndThemes();
    void analysisResultsWaitForTheEventLoop();
    void themeFollowsDesktopUntilThemeButtonPressed();
    void activationWithUnchangedModeRepaintsNothing();
    void themeStyleSheetGetsSevenCharacterColours();
    void themeStyleSheetTakesItsElevenEntries_data();
    void themeStyleSheetTakesItsElevenEntries();
    void themeRecoloursEveryMenuPartAndTheThemeIcon();
    void closeAsksOnlyWhileThreadRuns_data();
    void closeAsksOnlyWhileThreadRuns();
    void destructionWaitsForTheRunningWorker();
    void overlayFollowsTheLeftMenu();
    void speakerTogglesOnlyWhileMusicPlays();
    void jumpListHasTwoLinkTasks();
    void titleAreaMovesWindowExceptOverClickTakingWidgets_data();
    void titleAreaMovesWindowExceptOverClickTakingWidgets();
    void secondShowKeepsOneFrameLayer();

private:
    std::unique_ptr<Installer> makeWindow();

    // Created empty. It is the current folder from initTestCase() on, so the analysis finds no
    // game there.
    QTemporaryDir gameFolder;
    QString startFolder;
    // Lives as long as the test object. closeAsksOnlyWhileThreadRuns() adds a second one, with a
    // callback, for the length of a single close().
    const QuestionAnswerer unanswered;
};

void InstallerWindowTest::initTestCase()
{
    // The form asks for the Vazir family in labels and buttons. Without it another font would be
    // substituted, and sizes that follow from the text could differ from the expected geometry.
    QFontDatabase::addApplicationFont(QStringLiteral(":/font/Resource/font/Vazir.ttf"));
    // Stays set for the whole run, so the tests switch modes through the flag and the theme of the
    // machine they run on has no say.
    Platform::DesktopTheme::setDarkThemeQuery([] { return desktopIsDark.load(); });
    startFolder = QDir::currentPath();
    // emptyFolderAnalysisPauses holds only while the current folder has no game files, so the
    // tests must not run in the folder they were started from.
    QVERIFY(QDir::setCurrent(gameFolder.path()));
}

void InstallerWindowTest::init()
{
    // Some tests leave the flag true. The window picks its first theme while it is being built, so
    // the flag has to be back before makeWindow() is called.
    desktopIsDark = false;
    // A hook that returns at once, so the analysis runs through without being held. A test that
    // wants to hold or count pauses sets its own hook after this one.
    Platform::setPauseHook([](int) {});
}

void InstallerWindowTest::cleanup()
{
    // The window was local to the test function and its destructor waits for the worker, so by now
    // no worker of that window is left to call the hook.
    Platform::setPauseHook({});
}

std::unique_ptr<Installer> InstallerWindowTest::makeWindow()
{
    // The constructor already starts the analysis, whether or not the window is shown later. Pause
    // hooks and desktopIsDark therefore have to be set before this call if they are to count from
    // the start.
    auto window = std::make_unique<Installer>();
    // Takes the place of the form's own title, which is MainWindow.
    window->setWindowTitle(QStringLiteral("XQJ Tarnabel - KX"));
    return window;
}

void InstallerWindowTest::windowHasFixedSizeAndIsNotResizable()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->size(), QSize(813, 478));
    QCOMPARE(window->minimumSize(), QSize(813, 478));
    QCOMPARE(window->maximumSize(), QSize(813, 478));
    QCOMPARE(window->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(window->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    // windowHandle() is null until the native window exists, which is why the window is shown
    // first. The limits are checked here as well as on the widget, since it is the native window
    // that the window system deals with.
    QWindow *handle = window->windowHandle();
    QVERIFY(handle->flags() & Qt::FramelessWindowHint);
    QVERIFY(handle->flags() & Qt::MSWindowsFixedSizeDialogHint);
    QCOMPARE(handle->minimumSize(), QSize(813, 478));
    QCOMPARE(handle->maximumSize(), QSize(813, 478));
    // A size beyond the maximum is cut back to it, so asking for 900 by 600 leaves 813 by 478.
    window->resize(900, 600);
    QCOMPARE(window->size(), QSize(813, 478));
    QVERIFY(waitForWorker(*window));
}

void InstallerWindowTest::formHasEveryObject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    // Names must match the form exactly, in spelling and in case: progressBar is the analysis bar,
    // a QtMaterialProgress, while progressbar is the CircularProgress ring. Layouts are listed
    // too, as they are QObjects with names of their own.
    const QVector<QPair<const char *, const char *>> objects {
        {"centralwidget", "QWidget"}, {"verticalLayout_2", "QVBoxLayout"}, {"pod_bg_app", "CustomQFrame"},
        {"gridLayout", "QGridLayout"}, {"app_pages", "QCustomStackedWidget"}, {"startup", "QWidget"},
        {"gridLayout_2", "QGridLayout"}, {"progressBar", "QtMaterialProgress"}, {"seperator_4", "QFrame"},
        {"stackedChecks", "QCustomStackedWidget"}, {"checking", "QWidget"}, {"gridLayout_4", "QGridLayout"},
        {"Game_exist", "QFrame"}, {"support_game", "QFrame"}, {"detect_operation", "QFrame"},
        {"Required_space", "QFrame"}, {"Installer_permision", "QFrame"}, {"Game_exist_lbl", "QLabel"},
        {"support_game_lbl", "QLabel"}, {"detect_operation_lbl", "QLabel"}, {"Required_space_lbl", "QLabel"},
        {"Installer_permision_lbl", "QLabel"}, {"seperator_5", "QFrame"}, {"seperator_6", "QFrame"},
        {"seperator_7", "QFrame"}, {"seperator_8", "QFrame"}, {"Tool_sub_info", "QWidget"},
        {"gridLayout_5", "QGridLayout"}, {"horizontalLayout_2", "QHBoxLayout"}, {"horizontalLayout_4", "QHBoxLayout"},
        {"horizontalLayout_5", "QHBoxLayout"}, {"Installer_ver", "QLabel"}, {"sub_ver", "QLabel"},
        {"Installer_update", "QLabel"}, {"Installer_ver_lbl", "QLabel"}, {"sub_ver_lbl", "QLabel"},
        {"Installer_update_lbl", "QLabel"}, {"show_warning", "QWidget"}, {"verticalLayout_3", "QVBoxLayout"},
        {"warnings", "QListWidget"}, {"Force_install", "QtMaterialRaisedButton"}, {"Gamelogo", "QLabel"},
        {"StartProcess_page", "QWidget"}, {"gridLayout_6", "QGridLayout"}, {"seperator_11", "QFrame"},
        {"Start_Install_btn", "QtMaterialRaisedButton"}, {"Information", "QFrame"}, {"gridLayout_3", "QGridLayout"},
        {"other_text", "QLabel"}, {"subtitle", "QLabel"}, {"dubbed", "QLabel"}, {"status_texts", "QLabel"},
        {"status_dub", "QLabel"}, {"status_sub", "QLabel"}, {"Logger", "QListWidget"},
        {"progressbar", "CircularProgress"}, {"Finish_page", "QWidget"}, {"verticalLayout_4", "QVBoxLayout"},
        {"Status_logo", "QLabel"}, {"label_type", "QLabel"}, {"Open_telegram", "QtMaterialRaisedButton"},
        {"Close_installer", "QtMaterialRaisedButton"}, {"left_menu_frame", "LeftMenu"},
        {"verticalLayout", "QVBoxLayout"}, {"title_bar_frame", "QFrame"}, {"horizontalLayout", "QHBoxLayout"},
        {"top_logo", "LogoAnimation"}, {"seperator", "QFrame"}, {"game_name", "QLabel"}, {"top_btns", "QFrame"},
        {"horizontalLayout_3", "QHBoxLayout"}, {"seperator_2", "QFrame"}, {"seperator_12", "QFrame"},
        {"seperator_3", "QFrame"}, {"speaker", "QToolButton"}, {"theme_btn", "QToolButton"},
        {"minimize_app_btn", "QToolButton"}, {"close_app_btn", "QToolButton"},
    };
    for (const auto &object : objects)
        QTest::newRow(object.first) << QString::fromLatin1(object.first) << QString::fromLatin1(object.second);
}

void InstallerWindowTest::formHasEveryObject()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    auto window = makeWindow();
    QCOMPARE(window->objectName(), QStringLiteral("InstallerClass"));
    // Searches all levels below the window, and for QObject rather than QWidget so that layouts
    // are found as well.
    const QList<QObject *> found = window->findChildren<QObject *>(name);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    // inherits() also accepts a subclass, so the object may be of a more derived class than the
    // table names. On a failure the message gives the class that was found.
    QVERIFY2(found.constFirst()->inherits(className.toLatin1().constData()), found.constFirst()->metaObject()->className());
    QVERIFY(waitForWorker(*window));
}

void InstallerWindowTest::formSizesAndFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    // Qt's largest widget size, which means no limit. Where minimum and maximum are equal the size
    // is fixed: app_pages is held at 747 wide, but is free in height with 0 and this value.
    constexpr int any = 16777215;
    QTest::newRow("pages") << "app_pages" << QSize(747, 0) << QSize(747, any) << QString() << 0;
    QTest::newRow("gameLogo") << "Gamelogo" << QSize(311, 0) << QSize(311, any) << QString() << 0;
    QTest::newRow("statusFrame") << "Required_space" << QSize(40, 40) << QSize(40, 40) << QString() << 0;
    QTest::newRow("startButton") << "Start_Install_btn" << QSize(315, 54) << QSize(315, 54) << "Vazir" << 11;
    QTest::newRow("ring") << "progressbar" << QSize(390, 390) << QSize(390, 390) << QString() << 0;
    QTest::newRow("channelButton") << "Open_telegram" << QSize(0, 54) << QSize(any, 54) << "Vazir" << 12;
    QTest::newRow("result") << "label_type" << QSize(0, 0) << QSize(any, any) << "Yekan Bakh" << 29;
    QTest::newRow("menu") << "left_menu_frame" << QSize(50, 0) << QSize(50, any) << QString() << 0;
    QTest::newRow("titleBar") << "title_bar_frame" << QSize(0, 40) << QSize(any, 40) << QString() << 0;
    QTest::newRow("logo") << "top_logo" << QSize(77, 0) << QSize(77, any) << "Bunken Tech Sans Pro" << 10;
    QTest::newRow("titleButtons") << "top_btns" << QSize(131, 0) << QSize(131, any) << QString() << 0;
    QTest::newRow("speaker") << "speaker" << QSize(26, 26) << QSize(26, 26) << QString() << 0;
    QTest::newRow("rowLabel") << "Game_exist_lbl" << QSize(0, 0) << QSize(any, any) << "Vazir" << 11;
    QTest::newRow("line") << "seperator_11" << QSize(1, 0) << QSize(1, any) << QString() << 0;
}

void InstallerWindowTest::formSizesAndFonts()
{
    QFETCH(QString, name);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    auto window = makeWindow();
    auto *widget = window->findChild<QWidget *>(name);
    QCOMPARE(widget->minimumSize(), minimum);
    QCOMPARE(widget->maximumSize(), maximum);
    // An empty family marks a row without a font check; the 0 given as its point size is then not
    // compared.
    if (!family.isEmpty()) {
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pointSize(), pointSize);
    }
    QVERIFY(waitForWorker(*window));
}

void InstallerWindowTest::formTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    // Rows are named object.property, so a failure says at once which text of which widget
    // differs.
    QTest::newRow("InstallerClass.windowTitle") << "InstallerClass" << "windowTitle" << QStringLiteral("MainWindow");
    QTest::newRow("detect_operation_lbl.text") << "detect_operation_lbl" << "text" << QStringLiteral("شناسایی عملیات مورد نیاز:");
    QTest::newRow("Installer_ver.text") << "Installer_ver" << "text" << QStringLiteral("-");
    QTest::newRow("Installer_ver_lbl.text") << "Installer_ver_lbl" << "text" << QStringLiteral("ورژن کنونی اینستالر:");
    QTest::newRow("sub_ver.text") << "sub_ver" << "text" << QStringLiteral("-");
    QTest::newRow("sub_ver_lbl.text") << "sub_ver_lbl" << "text" << QStringLiteral("ورژن کنونی تارنابل:");
    QTest::newRow("Installer_update.text") << "Installer_update" << "text" << QStringLiteral("...");
    QTest::newRow("Installer_update_lbl.text") << "Installer_update_lbl" << "text" << QStringLiteral("بررسی آپدیت:");
    QTest::newRow("Installer_permision_lbl.text") << "Installer_permision_lbl" << "text" << QStringLiteral("دسترسی اینستالر:");
    QTest::newRow("Required_space_lbl.text") << "Required_space_lbl" << "text" << QStringLiteral("موجود بودن فضای مورد نیاز:");
    QTest::newRow("support_game_lbl.text") << "support_game_lbl" << "text" << QStringLiteral("پشتیبانی بازی:");
    QTest::newRow("Game_exist_lbl.text") << "Game_exist_lbl" << "text" << QStringLiteral("وجود بازی:");
    QTest::newRow("Force_install.text") << "Force_install" << "text" << QStringLiteral("اجبار به نصب");
    QTest::newRow("Start_Install_btn.text") << "Start_Install_btn" << "text" << QStringLiteral("شروع نصب");
    QTest::newRow("other_text.text") << "other_text" << "text" << QStringLiteral("وضعیت سایر متون:");
    QTest::newRow("status_texts.text") << "status_texts" << "text" << QStringLiteral("وضعیت");
    QTest::newRow("status_dub.text") << "status_dub" << "text" << QStringLiteral("وضعیت");
    QTest::newRow("subtitle.text") << "subtitle" << "text" << QStringLiteral("وضعیت زیرنویس:");
    QTest::newRow("status_sub.text") << "status_sub" << "text" << QStringLiteral("وضعیت");
    QTest::newRow("dubbed.text") << "dubbed" << "text" << QStringLiteral("دوبله فارسی:");
    QTest::newRow("label_type.text") << "label_type" << "text" << QStringLiteral("تارنابل با موفقیت نصب شد");
    QTest::newRow("Open_telegram.toolTip") << "Open_telegram" << "toolTip" << QStringLiteral("پیشنهاد میشه برای آگاهی از آخرین اخبار تیم ما در کانال تلگرام تیم ولمور عضو شوید");
    QTest::newRow("Open_telegram.text") << "Open_telegram" << "text" << QStringLiteral("عضویت در کانال تلگرام تیم ولمور");
    QTest::newRow("Close_installer.text") << "Close_installer" << "text" << QStringLiteral("بستن تارنابل");
    QTest::newRow("game_name.text") << "game_name" << "text" << QStringLiteral("Game Name");
    QTest::newRow("speaker.toolTip") << "speaker" << "toolTip" << QStringLiteral("روشن و یا خاموش کردن موزیک پس زمینه");
    QTest::newRow("theme_btn.toolTip") << "theme_btn" << "toolTip" << QStringLiteral("تغییر پوسته برنامه");
    QTest::newRow("minimize_app_btn.toolTip") << "minimize_app_btn" << "toolTip" << QStringLiteral("کوچک کردن");
    QTest::newRow("close_app_btn.toolTip") << "close_app_btn" << "toolTip" << QStringLiteral("بستن تارنابل");
}

void InstallerWindowTest::formTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QString, text);
    BareForm form;
    // findChild looks only below the object it is called on, so the window itself, needed for the
    // windowTitle row, has to be recognised by its name.
    QObject *object = name == form.window.objectName() ? &form.window : form.window.findChild<QObject *>(name);
    QVERIFY2(object, qPrintable(name));
    // Reading through the property system lets one test cover titles, texts and tool tips alike. A
    // misspelled property would give an empty string, which none of the rows expects.
    QCOMPARE(object->property(property.toLatin1().constData()).toString(), text);
}

void InstallerWindowTest::formStartsOnTheAnalysisPane()
{
    BareForm form;
    QCOMPARE(form.ui.app_pages->currentWidget(), form.ui.startup);
    // The indexes are checked besides the current page, because two later pages in the wrong order
    // would not show in currentWidget().
    QCOMPARE(form.ui.app_pages->indexOf(form.ui.StartProcess_page), 1);
    QCOMPARE(form.ui.app_pages->indexOf(form.ui.Finish_page), 2);
    QCOMPARE(form.ui.stackedChecks->currentWidget(), form.ui.checking);
    QCOMPARE(form.ui.stackedChecks->indexOf(form.ui.show_warning), 1);
    QVERIFY(form.ui.show_warning->isAncestorOf(form.ui.warnings));
    QVERIFY(form.ui.show_warning->isAncestorOf(form.ui.Force_install));

    // The positions compared below are settled only once the window has been shown and its layouts
    // have run.
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    // The row labels stand at the right, their status frames to their left.
    const QVector<QPair<QWidget *, QWidget *>> rows {
        {form.ui.Game_exist, form.ui.Game_exist_lbl},     {form.ui.support_game, form.ui.support_game_lbl},
        {form.ui.detect_operation, form.ui.detect_operation_lbl}, {form.ui.Required_space, form.ui.Required_space_lbl},
        {form.ui.Installer_permision, form.ui.Installer_permision_lbl},
    };
    for (const auto &row : rows) {
        QVERIFY2(row.first->geometry().right() < row.second->geometry().left(), qPrintable(row.second->objectName()));
        // QRect::right() is x + width - 1, hence the - 1 on the other side. With the geometry
        // listed in updatePictureMovesNoOtherWidget_data(), Game_exist_lbl starts 620 - 395 = 225
        // into a pane 401 wide and is 165 wide: 225 + 165 - 1 = 389, which is 401 - 1 - 11 for a
        // right margin of 11.
        QCOMPARE(row.second->geometry().right(), form.ui.checking->width() - 1 - form.ui.gridLayout_4->contentsMargins().right());
    }
    for (QListWidget *list : {form.ui.warnings, form.ui.Logger}) {
        QCOMPARE(list->layoutDirection(), Qt::RightToLeft);
        QVERIFY(list->wordWrap());
    }
}

void InstallerWindowTest::formShowsPicturesAndIconsWithoutText()
{
    BareForm form;
    for (QLabel *label : {form.ui.Gamelogo, form.ui.Status_logo}) {
        QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));
        // Returned by value, a label without a picture gives a null pixmap, so there is no pointer
        // to check first.
        QVERIFY2(!label->pixmap(Qt::ReturnByValue).isNull(), qPrintable(label->objectName()));
    }
    QVERIFY(form.ui.Gamelogo->hasScaledContents());
    for (QToolButton *button : {form.ui.speaker, form.ui.theme_btn, form.ui.minimize_app_btn, form.ui.close_app_btn}) {
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
        QVERIFY2(!iconImage(button->icon()).isNull(), qPrintable(button->objectName()));
        QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
    }
    // The speaker is not held to this size; speakerTogglesOnlyWhileMusicPlays() renders its icon
    // at 16.
    for (QToolButton *button : {form.ui.theme_btn, form.ui.minimize_app_btn, form.ui.close_app_btn})
        QCOMPARE(button->iconSize(), QSize(12, 12));
}

void InstallerWindowTest::updatePictureMovesNoOtherWidget_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Where the form lays out the start page, in window coordinates. The
    // update label is as tall as its picture's visible rows, and the block
    // that holds it reaches down into the pane's bottom margin; every other
    // widget stands where it stood while the label was cut to its text height.
    const QVector<QPair<const char *, QRect>> widgets {
        {"Installer_update", {406, 391, 187, 34}}, {"Tool_sub_info", {406, 326, 379, 99}},
        {"centralwidget", {0, 0, 813, 478}}, {"pod_bg_app", {0, 0, 813, 478}},
        {"left_menu_frame", {4, 4, 50, 470}}, {"title_bar_frame", {60, 4, 749, 40}},
        {"top_logo", {67, 9, 77, 30}}, {"seperator", {150, 9, 1, 30}}, {"game_name", {382, 9, 61, 30}},
        {"top_btns", {673, 9, 131, 30}}, {"seperator_2", {675, 9, 1, 30}}, {"speaker", {680, 11, 26, 26}},
        {"seperator_12", {709, 9, 1, 30}}, {"theme_btn", {714, 11, 26, 26}}, {"seperator_3", {743, 9, 1, 30}},
        {"minimize_app_btn", {748, 11, 26, 26}}, {"close_app_btn", {777, 11, 26, 26}},
        {"app_pages", {60, 46, 747, 428}}, {"startup", {60, 46, 747, 428}}, {"Gamelogo", {71, 57, 311, 371}},
        {"seperator_4", {388, 57, 1, 371}}, {"stackedChecks", {395, 57, 401, 371}},
        {"checking", {395, 57, 401, 371}}, {"progressBar", {71, 434, 725, 29}},
        {"Game_exist", {487, 68, 40, 40}}, {"Game_exist_lbl", {620, 68, 165, 40}},
        {"seperator_5", {406, 114, 379, 1}}, {"support_game", {487, 121, 40, 40}},
        {"support_game_lbl", {620, 121, 165, 40}}, {"seperator_6", {406, 167, 379, 1}},
        {"detect_operation", {487, 174, 40, 40}}, {"detect_operation_lbl", {620, 174, 165, 40}},
        {"seperator_7", {406, 220, 379, 1}}, {"Required_space", {487, 227, 40, 40}},
        {"Required_space_lbl", {620, 227, 165, 40}}, {"seperator_8", {406, 273, 379, 1}},
        {"Installer_permision", {487, 280, 40, 40}}, {"Installer_permision_lbl", {620, 280, 165, 40}},
        {"Installer_ver", {406, 326, 187, 26}}, {"Installer_ver_lbl", {599, 326, 186, 26}},
        {"sub_ver", {406, 358, 187, 27}}, {"sub_ver_lbl", {599, 358, 186, 27}},
        {"Installer_update_lbl", {599, 391, 186, 26}},
    };
    // Each rectangle is x, y, width, height. Installer_update ends at 391 + 34 = 425, and so does
    // the block around it at 326 + 99. The row of its caption ends at 391 + 26 = 417 and the pane
    // at 57 + 371 = 428, so the picture reaches 8 pixels into a margin of 11.
    for (const auto &widget : widgets)
        QTest::newRow(widget.first) << QString::fromLatin1(widget.first) << widget.second;
}

void InstallerWindowTest::updatePictureMovesNoOtherWidget()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    // Declared before the window so that it outlives it: while the window is being destroyed, its
    // worker may still be on its way out of the gate.
    PauseGate pauses;
    pauses.holdAt(emptyFolderAnalysisPauses);
    auto window = makeWindow();
    // Declared after the window, so it runs before the window's destructor, also when a failed
    // check returns early. Without it the destructor would wait for a worker that is still held at
    // the fourth pause.
    const auto release = qScopeGuard([&pauses] { pauses.release(); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // From here on the worker stands still, so nothing more comes from the analysis while the
    // geometry is read. Results already queued are delivered by the event loop that the next check
    // runs.
    QVERIFY(pauses.waitUntilHeldAt(emptyFolderAnalysisPauses));
    // The bar reaches 100 with the update row's result, whatever the network.
    QTRY_COMPARE(window->findChild<QtMaterialProgress *>(QStringLiteral("progressBar"))->value(), 100);
    // Lays out what the last result changed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    auto *widget = window->findChild<QWidget *>(name);
    QVERIFY2(widget->isVisibleTo(window.get()), qPrintable(name));
    // A widget's own geometry is relative to its parent, so its top left corner is mapped to the
    // window first, to be in the same coordinates as the table.
    QCOMPARE(QRect(widget->mapTo(window.get(), QPoint()), widget->size()), geometry);
}

void InstallerWindowTest::titleSetByMainSurvivesShowAndThemes()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Changes the theme by the button, so that the title is checked after both a show and a new
    // style sheet. Neither may bring back the form's title.
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("theme_btn")), Qt::LeftButton);
    QVERIFY(waitForWorker(*window));
    QCOMPARE(window->windowTitle(), QStringLiteral("XQJ Tarnabel - KX"));
}

void InstallerWindowTest::analysisResultsWaitForTheEventLoop()
{
    // The analysis pauses after its first step, which it has reported by then.
    auto paused = std::make_shared<QSemaphore>();
    // This hook counts pauses and does not hold the worker. The lambda shares ownership of the
    // semaphore, which therefore exists as long as the hook can be called.
    Platform::setPauseHook([paused](int) { paused->release(); });
    auto window = makeWindow();
    auto *bar = window->findChild<QtMaterialProgress *>(QStringLiteral("progressBar"));
    // Blocks this thread on the semaphore on purpose. QTRY_VERIFY would run the event loop while
    // waiting and so deliver the queued results before the bar is checked.
    QVERIFY(paused->tryAcquire(1, 20000));
    // Its results wait, queued, for the GUI thread's event loop.
    QCOMPARE(bar->value(), 24);
    QVERIFY(window->findChild<QtMaterialCircularProgress *>());
    QVERIFY(waitForWorker(*window));
    // Retries while running the event loop, which now delivers the waiting results and takes the
    // bar from 24 to 100.
    QTRY_COMPARE(bar->value(), 100);
}

void InstallerWindowTest::themeFollowsDesktopUntilThemeButtonPressed()
{
    auto window = makeWindow();
    QCOMPARE(shownTheme(*window), 0);
    auto *panel = &window->findChild<LeftMenu *>(QStringLiteral("left_menu_frame"))->panel;
    QCOMPARE(panel->styleSheet(), QStringLiteral("background: #1b1e23; border-radius:8;"));

    desktopIsDark = true;
    sendActivationChange(*window);
    QCOMPARE(shownTheme(*window), 1);
    QCOMPARE(panel->styleSheet(), QStringLiteral("background: #141414; border-radius:8;"));
    auto *checkFiles = window->findChild<LeftMenuButton *>(QStringLiteral("check_files"));
    // QColor takes the number as 0xrrggbb and makes the colour opaque, so 0x141414 is the same
    // colour as the panel's #141414.
    QCOMPARE(checkFiles->bgColor, QColor(0x141414));
    QCOMPARE(checkFiles->bgHoverColor, QColor(0x2d2d2d));
    QCOMPARE(checkFiles->bgActiveColor, QColor(0x191919));
    QVERIFY(checkFiles->tooltip->styleSheet().contains(QStringLiteral("#ff353535")));

    desktopIsDark = false;
    // The second way in which a change can arrive: the signal of the window's own DesktopTheme
    // instead of a window event.
    emit window->findChild<Platform::DesktopTheme *>()->themeChanged();
    QCOMPARE(shownTheme(*window), 0);

    auto *themeButton = window->findChild<QToolButton *>(QStringLiteral("theme_btn"));
    QTest::mouseClick(themeButton, Qt::LeftButton);
    QCOMPARE(shownTheme(*window), 1);
    // After the button press each way of learning of a change is tried: activation, window state
    // and the desktop's signal. The flag ends at false while theme 1 is shown, so a window that
    // still followed the desktop would finish on theme 0.
    desktopIsDark = true;
    sendActivationChange(*window);
    desktopIsDark = false;
    QEvent stateChange(QEvent::WindowStateChange);
    QCoreApplication::sendEvent(window.get(), &stateChange);
    emit window->findChild<Platform::DesktopTheme *>()->themeChanged();
    QCOMPARE(shownTheme(*window), 1);

    // The press toggles from the theme that is shown, so it leads from 1 back to 0.
    QTest::mouseClick(themeButton, Qt::LeftButton);
    QCOMPARE(shownTheme(*window), 0);
    QVERIFY(waitForWorker(*window));
}

void InstallerWindowTest::activationWithUnchangedModeRepaintsNothing()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(waitForWorker(*window));

    // A theme change repaints at once (repaint()), so counting the paints
    // delivered during the events themselves is enough; the spinners'
    // animation paints on its own timer and must not be counted.
    PaintCounter counter;
    // A paint event goes to the widget being painted and not to the window, so each widget needs
    // the filter. Widgets made after this point would not be counted.
    window->installEventFilter(&counter);
    for (QWidget *widget : window->findChildren<QWidget *>())
        widget->installEventFilter(&counter);
    const QString sheet = window->styleSheet();

    // Repeated, so that a repaint which happens only on a later activation is caught too. The
    // event loop does not run between here and the check, so results still queued from the worker
    // cannot add paints.
    for (int i = 0; i < 5; ++i)
        sendActivationChange(*window);
    QEvent stateChange(QEvent::WindowStateChange);
    QCoreApplication::sendEvent(window.get(), &stateChange);
    QCOMPARE(counter.paints, 0);
    // Also compares the text of the sheet, as a changed sheet need not have led to a paint event
    // yet.
    QCOMPARE(window->styleSheet(), sheet);

    // The same path repaints once the mode has changed, so the count above means something.
    desktopIsDark = true;
    sendActivationChange(*window);
    QVERIFY(counter.paints > 0);
}

void InstallerWindowTest::themeStyleSheetGetsSevenCharacterColours()
{
    auto window = makeWindow();
    const QString sheet = window->styleSheet();
    // A % left in the sheet would be a placeholder that was not filled.
    QVERIFY(!sheet.contains(QLatin1Char('%')));
    // Matches the whole run of hex digits, whatever its length and case. A colour written with its
    // alpha, such as #ff2c313c, is thus captured with nine characters and fails the size check
    // instead of passing as a shorter one.
    const QRegularExpression colour(QStringLiteral("#[0-9A-Fa-f]+\\b"));
    auto matches = colour.globalMatch(sheet);
    int count = 0;
    while (matches.hasNext()) {
        const QString name = matches.next().captured();
        QVERIFY2(name.size() == 7 && name == name.toLower(), qPrintable(name));
        ++count;
    }
    // The loop above would also pass on a sheet without colours. Eleven entries go into the sheet,
    // so there are at least as many matches, and more where an entry is used twice.
    QVERIFY(count >= 11);
    QVERIFY(waitForWorker(*window));
}

void InstallerWindowTest::themeStyleSheetTakesItsElevenEntries_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QStringList>("colours");
    // Entries 0, 1 and 3 to 11; entry 2 is the menu panel's alone.
    QTest::newRow("theme0") << false
                            << QStringList {"#2c313c", "#343b48", "#ffffff", "#1b1e23", "#404758", "#5b657c",
                                            "#343b48", "#8a95aa", "#3c4454", "#2c313c", "#ff007f"};
    // Eleven different colours: each placeholder must be filled with its own.
    QTest::newRow("theme1") << true
                            << QStringList {"#191919", "#22222d", "#ffffff", "#2d2d2d", "#16181e", "#323336",
                                            "#141414", "#a0a4ad", "#1d1f24", "#24272b", "#fe5656"};
}

void InstallerWindowTest::themeStyleSheetTakesItsElevenEntries()
{
    QFETCH(bool, dark);
    QFETCH(QStringList, colours);
    // Set before the window is built, so the sheet under test is the one made during construction
    // and no event is needed.
    desktopIsDark = dark;
    auto window = makeWindow();
    QSet<QString> used;
    auto matches = QRegularExpression(QStringLiteral("#[0-9a-f]{6}\\b")).globalMatch(window->styleSheet());
    while (matches.hasNext())
        used.insert(matches.next().captured());
    // Compared as sets, so order and repetition do not count. Theme 0 lists #2c313c and #343b48
    // twice, which leaves nine different colours. Theme 1 has eleven, so an entry that is left out
    // or replaced by another's colour shows as a missing one.
    QCOMPARE(used, QSet<QString>(colours.begin(), colours.end()));
    QVERIFY(waitForWorker(*window));
}

void InstallerWindowTest::themeRecoloursEveryMenuPartAndTheThemeIcon()
{
    auto window = makeWindow();
    auto *themeButton = window->findChild<QToolButton *>(QStringLiteral("theme_btn"));
    const QImage lightIcon = iconImage(QIcon(QStringLiteral(":/icons_svg/images/icons_svg/light-mode.svg")));
    const QImage darkIcon = iconImage(QIcon(QStringLiteral(":/icons_svg/images/icons_svg/dark-mode.svg")));
    // Guards the icon checks below, which would prove nothing if the two pictures looked alike or
    // both failed to load.
    QVERIFY(lightIcon != darkIcon);
    // The form shows the dark-mode icon; the first theme replaces it.
    QCOMPARE(iconImage(themeButton->icon()), lightIcon);

    const QList<CppDiv *> dividers = window->findChildren<CppDiv *>();
    QCOMPARE(dividers.size(), 3);
    // Built with #272c36, they take entry 9 with the first theme.
    for (CppDiv *divider : dividers)
        QVERIFY2(dividerSheet(divider).contains(QStringLiteral("#ff3c4454")), qPrintable(dividerSheet(divider)));

    const QList<LeftMenuButton *> buttons = window->findChildren<LeftMenuButton *>();
    QCOMPARE(buttons.size(), 7);
    LeftMenuButton *hovered = *std::find_if(buttons.begin(), buttons.end(),
                                            [](LeftMenuButton *button) { return !button->isActive(); });
    QEvent enter(QEvent::Enter);
    // Sent straight to the button, so it takes its hover colour without the real pointer being
    // moved. It gets no leave event, and is therefore still hovered when the theme changes further
    // down.
    QCoreApplication::sendEvent(hovered, &enter);
    QCOMPARE(hovered->currentBgColor, QColor(0x21252d));

    desktopIsDark = true;
    sendActivationChange(*window);
    QCOMPARE(iconImage(themeButton->icon()), darkIcon);
    // Entry 9 again, now of theme 1. As entry 2 is left out of the list in
    // themeStyleSheetTakesItsElevenEntries_data(), it is the ninth colour there, #1d1f24.
    for (CppDiv *divider : dividers)
        QVERIFY2(dividerSheet(divider).contains(QStringLiteral("#ff1d1f24")), qPrintable(dividerSheet(divider)));
    for (LeftMenuButton *button : buttons) {
        QCOMPARE(button->bgColor, QColor(0x141414));
        QCOMPARE(button->bgHoverColor, QColor(0x2d2d2d));
        QCOMPARE(button->bgPressedColor, QColor(0x353535));
        QCOMPARE(button->bgActiveColor, QColor(0x191919));
        // The rest colour, even under the mouse, until it leaves and enters again.
        QCOMPARE(button->currentBgColor, QColor(0x141414));
        QVERIFY(button->tooltip->styleSheet().contains(QStringLiteral("#ff353535")));
    }
    QVERIFY(waitForWorker(*window));
}

void InstallerWindowTest::closeAsksOnlyWhileThreadRuns_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no") << int(QMessageBox::No) << false;
    // Stands for pressing the Escape key, not for a button of the box, and must have the same
    // outcome as No.
    QTest::newRow("escape") << int(QMessageBox::Escape) << false;
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
}

void InstallerWindowTest::closeAsksOnlyWhileThreadRuns()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);

    // The analysis waits in its first pause until the question has been answered.
    auto release = std::make_shared<QSemaphore>();
    // Works like a gate: a pause takes the one permit and gives it back, so a single release()
    // opens this pause and those after it. The wait ends after 20 seconds in any case, so a check
    // that fails early does not leave the window's destructor waiting for ever.
    Platform::setPauseHook([release](int) {
        if (release->tryAcquire(1, 20000))
            release->release();
    });
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Without a running thread the window would close unasked, so the test waits until the thread
    // has really started.
    QTRY_VERIFY(workerThread(*window)->isRunning());

    int questions = 0;
    QString yesText;
    QString noText;
    bool noIsDefault = false;
    {
        // The callback captures by reference. That holds because the answerer ends with this
        // block, before the variables it writes to.
        const QuestionAnswerer answering([&](QMessageBox *box) {
            ++questions;
            yesText = box->button(QMessageBox::Yes)->text();
            noText = box->button(QMessageBox::No)->text();
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            if (answer == QMessageBox::Escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(answer))->click();
        });
        // The question is put and answered within this call, so its outcome can be checked
        // directly afterwards.
        window->close();
    }
    QCOMPARE(questions, 1);
    QCOMPARE(yesText, QStringLiteral("بله"));
    QCOMPARE(noText, QStringLiteral("خیر"));
    QVERIFY(noIsDefault);
    // Closing hides the window but does not destroy it, as the test still owns it. That is why it
    // can be asked about its state after a yes.
    QCOMPARE(window->isVisible(), !closes);

    // Needed for each answer: after a yes the window is hidden, but its worker is still held in
    // the pause.
    release->release();
    QVERIFY(waitForWorker(*window));
    if (!closes) {
        // Nothing runs now: the window closes without a question.
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
    }
}

void InstallerWindowTest::destructionWaitsForTheRunningWorker()
{
    // Used by the worker's hook, the releasing thread and the test, so each of them holds it by a
    // shared pointer.
    struct Pauses
    {
        QSemaphore release;
        std::atomic<int> entered {0};
        std::atomic<int> left {0};
    };
    auto pauses = std::make_shared<Pauses>();
    Platform::setPauseHook([pauses](int) {
        // Raised before the wait, and left after it. A worker that is still inside a pause
        // therefore shows as a difference, for instance entered 1 and left 0.
        ++pauses->entered;
        if (pauses->release.tryAcquire(1, 20000))
            pauses->release.release();
        ++pauses->left;
    });
    auto window = makeWindow();
    // Makes sure that a pause has begun. Otherwise there might be nothing to wait for, and the
    // final comparison would pass with 0 and 0.
    QTRY_VERIFY(pauses->entered > 0);

    // Released while the destructor is (almost always) already waiting.
    std::thread releaser([pauses] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pauses->release.release();
    });
    // If the destructor returned without waiting, the worker could still be in its pause and the
    // two counters would differ below.
    window.reset();
    // A std::thread that is destroyed without being joined ends the program, so no check that
    // could return early may stand between its start and this line.
    releaser.join();
    QCOMPARE(pauses->left.load(), pauses->entered.load());
}

void InstallerWindowTest::overlayFollowsTheLeftMenu()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *menu = window->findChild<LeftMenu *>(QStringLiteral("left_menu_frame"));
    auto *pages = window->findChild<QWidget *>(QStringLiteral("app_pages"));
    // Takes direct children only, so an overlay nested deeper within a page would not be mistaken
    // for the one that covers the pages.
    auto *overlay = pages->findChild<OverlayWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(overlay);
    // The end value tells where the fade is heading, so the test need not wait for the animation:
    // 1.0 for fading in and 0.0 for fading out.
    const auto fadesTo = [overlay] { return overlay->animation.endValue().toDouble(); };

    QTest::mouseClick(menu->toggleButton, Qt::LeftButton);
    QVERIFY(menu->expanded);
    QVERIFY(overlay->isVisible() && overlay->isEnabled());
    QCOMPARE(fadesTo(), 1.0);

    // Beside the open menu, on the dimmed pages.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(overlay->width() - 40, overlay->height() / 2));
    QVERIFY(!menu->expanded);
    // Checked at once, without waiting for the fade: while the overlay fades out it must no longer
    // take the clicks meant for the pages.
    QVERIFY(!overlay->isEnabled());
    QCOMPARE(fadesTo(), 0.0);

    // Opens the menu again to close it with its own button this time. The overlay has to fade out
    // on this path too, although it was not clicked itself.
    QTest::mouseClick(menu->toggleButton, Qt::LeftButton);
    QCOMPARE(fadesTo(), 1.0);
    QTest::mouseClick(menu->toggleButton, Qt::LeftButton);
    QVERIFY(!menu->expanded);
    QCOMPARE(fadesTo(), 0.0);
    QVERIFY(waitForWorker(*window));
}

void InstallerWindowTest::speakerTogglesOnlyWhileMusicPlays()
{
    auto window = makeWindow();
    auto *player = window->findChild<QMediaPlayer *>();
    auto *speaker = window->findChild<QToolButton *>(QStringLiteral("speaker"));
    QCOMPARE(player->volume(), 70);
    QVERIFY(player->playlist());
    QCOMPARE(player->playlist()->playbackMode(), QMediaPlaylist::Loop);
    // Later images are rendered at the same 16 pixels, as images of different sizes would compare
    // as unequal.
    const QImage onIcon = speaker->icon().pixmap(16).toImage();

    // Before the media has loaded the button does nothing.
    if (player->state() == QMediaPlayer::StoppedState) {
        QTest::mouseClick(speaker, Qt::LeftButton);
        QCOMPARE(player->state(), QMediaPlayer::StoppedState);
        QCOMPARE(speaker->icon().pixmap(16).toImage(), onIcon);
    }
    // A skip leaves the test function at once. waitForWorker() is then not reached, and the
    // window's destructor does the waiting.
    if (!player->isAvailable())
        QSKIP("no media back end on this machine");
    // Media loads in the background, so the test waits for either outcome, playing or an error,
    // for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(player->state() == QMediaPlayer::PlayingState || player->error() != QMediaPlayer::NoError,
                             10000);
    if (player->error() != QMediaPlayer::NoError)
        QSKIP("the media back end cannot play the music here");

    QTest::mouseClick(speaker, Qt::LeftButton);
    QCOMPARE(player->state(), QMediaPlayer::PausedState);
    const QImage offIcon = speaker->icon().pixmap(16).toImage();
    QVERIFY(offIcon != onIcon);
    // Being different from the first icon is not enough, as any other picture would be; this
    // compares it with the file it has to come from.
    QCOMPARE(offIcon, QIcon(QStringLiteral(":/icons_svg/images/icons_svg/speaker_off.svg")).pixmap(16).toImage());

    QTest::mouseClick(speaker, Qt::LeftButton);
    QCOMPARE(player->state(), QMediaPlayer::PlayingState);
    QCOMPARE(speaker->icon().pixmap(16).toImage(), onIcon);
    QVERIFY(waitForWorker(*window));
}

void InstallerWindowTest::jumpListHasTwoLinkTasks()
{
    auto window = makeWindow();
    // committedTasks() is declared only where Q_OS_WIN is not defined, so this test belongs to the
    // other platforms. It returns what was committed last, which is why the window is built first.
    const QVector<Platform::JumpListTask> tasks = Platform::JumpList::committedTasks();
    // Comes before the indexing, since a failed comparison returns from the test and so keeps
    // tasks[1] from being read in a shorter list.
    QCOMPARE(tasks.size(), 2);
    QCOMPARE(tasks[0].title, QStringLiteral("Velmor telegram channel"));
    QCOMPARE(tasks[0].program, QStringLiteral("explorer"));
    QCOMPARE(tasks[0].arguments, QStringList {QString::fromLatin1(makerChannelLink)});
    QCOMPARE(tasks[1].title, QStringLiteral("Velmor Support"));
    QCOMPARE(tasks[1].program, QStringLiteral("explorer"));
    QCOMPARE(tasks[1].arguments, QStringList {QString::fromLatin1(makerSupportLink)});
    QVERIFY(waitForWorker(*window));
}

void InstallerWindowTest::titleAreaMovesWindowExceptOverClickTakingWidgets_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<bool>("closes");
    QTest::newRow("gameName") << QStringLiteral("game_name") << true << false;
    QTest::newRow("logo") << QStringLiteral("top_logo") << true << false;
    // Leaving the pressed button releases it, and the close button acts on released().
    QTest::newRow("close") << QStringLiteral("close_app_btn") << false << true;
    // Qt counts a minimized window as visible, so closes is false here even if the release
    // minimizes the window.
    QTest::newRow("minimize") << QStringLiteral("minimize_app_btn") << false << false;
    QTest::newRow("theme") << QStringLiteral("theme_btn") << false << false;
    QTest::newRow("speaker") << QStringLiteral("speaker") << false << false;
    QTest::newRow("menu") << QStringLiteral("left_menu_frame") << false << false;
}

void InstallerWindowTest::titleAreaMovesWindowExceptOverClickTakingWidgets()
{
    QFETCH(QString, over);
    QFETCH(bool, moves);
    QFETCH(bool, closes);
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // A drag that closes the window would ask first while the analysis runs.
    QVERIFY(waitForWorker(*window));
    auto *target = window->findChild<QWidget *>(over);
    // Presses 12 pixels below the widget's top edge and not at its centre, because the left menu
    // is much taller than the title area. It starts at y 4 and is 470 high, so this gives 16,
    // where the centre would be 239. For close_app_btn at 777, 11 with a width of 26 the point is
    // 790, 23.
    const QPoint start(target->mapTo(window.get(), QPoint(target->width() / 2, 12)));
    QVERIFY(start.y() < 45);

    QWindow *handle = window->windowHandle();
    const QPoint before = handle->position();
    // The events go to the QWindow, as those of a real mouse do, and not directly to the target
    // widget. The window code can thus decide between moving the window and leaving the click to
    // the widget.
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + QPoint(30, 20));
    // After a move the pointer rests at the same spot of the moved window.
    const QPoint end = moves ? start : start + QPoint(30, 20);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, end);
    // Only the difference counts, so it does not matter where the window was placed when it was
    // shown.
    QCOMPARE(handle->position() - before, moves ? QPoint(30, 20) : QPoint(0, 0));
    QCOMPARE(window->isVisible(), !closes);
}

void InstallerWindowTest::secondShowKeepsOneFrameLayer()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Hiding keeps the native window, so the second show happens on the same QWindow. A layer
    // added on each show would make this count 2.
    window->hide();
    window->show();
    QCOMPARE(window->windowHandle()->findChildren<Platform::FramelessWindow *>().size(), 1);
    QVERIFY(waitForWorker(*window));
}

// Creates the application object before the test object, as widgets and fonts need one. Each row
// of a _data slot then runs as a test of its own, with init() before it and cleanup() after it.
QTEST_MAIN(InstallerWindowTest)
#include "tst_installerwindow.moc"
