// The window's left menu, about page and the rows that no game folder
// decides: the connection row, the translation-status labels and the
// results that the stand-in game cannot give.
#include "aboutpage.h"
#include "analysistypes.h"
#include "cppdiv.h"
#include "currentdirectory.h"
#include "demogamefolder.h"
#include "gameconstants.h"
#include "leftmenu.h"
#include "leftmenubutton.h"
#include "makerlinks.h"
#include "networkanswer.h"
#include "overlaywidget.h"
#include "pausegate.h"
#include "qtmaterialcircularprogress.h"
#include "qtmaterialprogress.h"
#include "qtmaterialsnackbar.h"
#include "sitelinkshuffle.h"
#include "tooltip.h"
#include "windowdriver.h"
#include "windowtexts.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>

namespace {

// The number of the last pause of the analysis. A worker held there has all its steps behind it,
// while the window still shows the start page.
constexpr int analysisPauses = 6;
// Milliseconds handed to setCurrentTime() to jump a fade to its end without waiting. Qt cuts a
// time beyond the duration down to the duration, so this value may be too long for an animation
// but not too short, or the fade would stay partway.
constexpr int aboutFade = 370;

// What a menu button shows, copied out of the widget so that the expected and the real entry have
// the same form.
struct MenuEntry
{
    QString text;
    QString toolTip;
};

// An item without a LeftMenuButton, a spacer included, gives a marker text, so that a misplaced
// item fails the comparison with a readable message. The item itself must not be null, so callers
// check the layout's count first.
MenuEntry entryOf(QLayoutItem *item)
{
    const auto *button = qobject_cast<LeftMenuButton *>(item->widget());
    return button ? MenuEntry { button->text(), button->tooltip->text() } : MenuEntry { QStringLiteral("<not a button>"), QString() };
}

bool isDivider(QLayoutItem *item)
{
    return qobject_cast<CppDiv *>(item->widget()) != nullptr;
}

} // namespace

// Takes the links that the desktop would open.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    // Kept in order of arrival with repeats, so that comparing the whole list also shows how often
    // a link was opened.
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by its name through the meta-object system, so it must remain a
    // slot and keep the name given to setUrlHandler().
    void open(const QUrl &url) { opened << url; }
};

// init() prepares the surroundings but builds no window. The tests that need one build it
// themselves, after they have chosen the pause to hold at and the network's answer, since the
// window's analysis starts without further prompting.
class MenuAndPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and, for those with a _data() partner, before
    // each data row, so no row inherits the folder or the gate of the one before.
    void init();
    void cleanup();

    void menuHoldsStagesAboveAndActionsBelow();
    void onlyTheCheckStageIsActiveAtStart();
    void otherGamesNoticeQueuesOnEveryRelease();
    void aboutButtonShowsTheAboutPage();
    void aboutPageStaysAboveItsOverlayAfterTheCloseQuestion();
    void menuOverlayFollowsAPageChange_data();
    void menuOverlayFollowsAPageChange();
    void channelButtonOpensTheChannelLink();
    void aboutPageListsSiteLinksBelowItsOwnButtons();
    void translationStatusLabels();
    void connectionRow_data();
    void connectionRow();
    void analysisResultOnItsRow_data();
    void analysisResultOnItsRow();
    void analysisLevelOutOfRangeChangesNothing();
    void shuffleGivesEveryOrderAlike();

private:
    // Lives as long as the test object, unlike the four pointers below, so an answer set by one
    // test would last into the next if init() did not set it again.
    NetworkAnswer network { ConnInternet };
    // The four are declared in the order in which they are set up. Members are destroyed in
    // reverse, so even without cleanup() the window would go first and the folder last.
    std::unique_ptr<DemoGameFolder> folder;
    std::unique_ptr<CurrentDirectory> inFolder;
    std::unique_ptr<PauseGate> pauses;
    std::unique_ptr<WindowDriver> window;
};

void MenuAndPages::init()
{
    // connectionRow() leaves another answer behind; the other tests count on a working connection.
    network.answer(ConnInternet);
    folder.reset(new DemoGameFolder);
    // A failure here leaves init() early, and Qt Test then skips the test function, so no test
    // meets the null pointers that the lines below would have filled.
    QVERIFY(folder->isValid());
    inFolder.reset(new CurrentDirectory(folder->path()));
    pauses.reset(new PauseGate);
}

void MenuAndPages::cleanup()
{
    // The reverse of the order of setup: the window goes while the gate and the folder still
    // exist, and the current directory is left before its folder is given up. Resetting a pointer
    // that was never filled does nothing, so this also works for a test without a window.
    window.reset();
    pauses.reset();
    inFolder.reset();
    folder.reset();
}

void MenuAndPages::menuHoldsStagesAboveAndActionsBelow()
{
    window.reset(new WindowDriver);
    auto *menu = window->find<LeftMenu>(QStringLiteral("left_menu_frame"));
    QVERIFY(menu);

    // Checked before any item is read, because itemAt() returns null past the end and entryOf()
    // would dereference it.
    QCOMPARE(menu->topLayout->count(), 5);
    QCOMPARE(menu->topLayout->itemAt(0)->widget(), menu->toggleButton);
    QCOMPARE(menu->topLayout->itemAt(1)->widget(), menu->divider);
    // These object names are also the keys by which other tests find the stage buttons.
    const QStringList stageNames { QStringLiteral("check_files"), QStringLiteral("start_process"),
                                   QStringLiteral("process_finished") };
    const QList<MenuEntry> stages { { QStringLiteral("بررسی بازی"), QStringLiteral("بررسی آمادگی دستگاه شما برای نصب تارنابل") },
                                    { QStringLiteral("شروع پروسه"), QStringLiteral("شروع پروسه مورد نیاز روی بازی") },
                                    { QStringLiteral("اتمام پروسه"), QStringLiteral("پروسه مورد نیاز به اتمام رسید") } };
    // The toggle button and the divider take positions 0 and 1, so stage i lies at 2 + i:
    // check_files at 2, process_finished at 4, the last of the five.
    for (int i = 0; i < 3; ++i) {
        QLayoutItem *item = menu->topLayout->itemAt(2 + i);
        QCOMPARE(item->widget()->objectName(), stageNames[i]);
        QCOMPARE(entryOf(item).text, stages[i].text);
        QCOMPARE(entryOf(item).toolTip, stages[i].toolTip);
    }

    // From the top: divider, channel, divider, other games, about.
    QCOMPARE(menu->bottomLayout->count(), 5);
    QVERIFY(isDivider(menu->bottomLayout->itemAt(0)));
    QVERIFY(isDivider(menu->bottomLayout->itemAt(2)));
    // The number is the position in the layout; 0 and 2 are left out because they hold the
    // dividers checked above.
    const QList<QPair<int, MenuEntry>> actions { { 1, { QStringLiteral("کانال تلگرام ما"), QStringLiteral("کانال تلگرام تیم ما") } },
                                                 { 3, { QStringLiteral("سایر بازی های ما"), QStringLiteral("مشاهده‌ی لیستی از سایر بازی های ما") } },
                                                 { 4, { QStringLiteral("درباره ما"), QStringLiteral("مشاهده صفحه درباره ما") } } };
    for (const auto &action : actions) {
        QCOMPARE(entryOf(menu->bottomLayout->itemAt(action.first)).text, action.second.text);
        QCOMPARE(entryOf(menu->bottomLayout->itemAt(action.first)).toolTip, action.second.toolTip);
    }
    // U+200C, the zero-width non-joiner, cannot be seen in the source. If an editor dropped it
    // from both the button's text and the literal above, the comparison would still pass; this
    // check would not.
    QVERIFY(entryOf(menu->bottomLayout->itemAt(3)).toolTip.contains(QChar(0x200c)));
}

void MenuAndPages::onlyTheCheckStageIsActiveAtStart()
{
    // Set before the window exists, so that the worker cannot run past its first step and change
    // the stage while the buttons are being read.
    pauses->holdAt(1);
    window.reset(new WindowDriver);
    QVERIFY(window->find<LeftMenuButton>(QStringLiteral("check_files"))->isActive());
    QVERIFY(!window->find<LeftMenuButton>(QStringLiteral("start_process"))->isActive());
    QVERIFY(!window->find<LeftMenuButton>(QStringLiteral("process_finished"))->isActive());
    // A stage button is a display: releasing it changes no stage.
    window->click(QStringLiteral("start_process"));
    QVERIFY(!window->find<LeftMenuButton>(QStringLiteral("start_process"))->isActive());
    QCOMPARE(window->page(), QStringLiteral("startup"));
    // A release before the worker is held there lets it wait out the gate's minute.
    QVERIFY(pauses->waitUntilHeldAt(1));
    pauses->release();
}

void MenuAndPages::otherGamesNoticeQueuesOnEveryRelease()
{
    window.reset(new WindowDriver);
    QVERIFY(window->waitForPage(QStringLiteral("StartProcess_page")));
    auto *menu = window->find<LeftMenu>(QStringLiteral("left_menu_frame"));
    QWidget *otherGames = menu->bottomLayout->itemAt(3)->widget();
    auto *snackbar = window->window()->findChild<QtMaterialSnackbar *>();
    QVERIFY(snackbar);

    // Two releases of the same notice: the first is on show and the second waits, hence a count of
    // 1 below. A snackbar that dropped repeated messages would leave 0.
    QTest::mouseClick(otherGames, Qt::LeftButton);
    QTest::mouseClick(otherGames, Qt::LeftButton);
    QTRY_COMPARE(snackbar->currentMessage(), QStringLiteral("این قسمت هنوز فعال نشده، ایشالا آپدیت های بعدی :)"));
    QCOMPARE(snackbar->queuedCount(), 1);
}

void MenuAndPages::aboutButtonShowsTheAboutPage()
{
    window.reset(new WindowDriver);
    auto *about = window->window()->findChild<AboutPage *>();
    QVERIFY(about);
    // The page is a child of the window from the start and merely hidden, so finding it says
    // nothing about whether it is shown.
    QVERIFY(!about->isVisible());
    auto *menu = window->find<LeftMenu>(QStringLiteral("left_menu_frame"));
    QTest::mouseClick(menu->bottomLayout->itemAt(4)->widget(), Qt::LeftButton);
    QTRY_VERIFY(about->isVisible());
}

void MenuAndPages::aboutPageStaysAboveItsOverlayAfterTheCloseQuestion()
{
    // Held in the analysis, so that closing asks the question.
    pauses->holdAt(1);
    window.reset(new WindowDriver);
    QVERIFY(pauses->waitUntilHeldAt(1));
    QWidget *shell = window->window();
    auto *about = shell->findChild<AboutPage *>();
    auto *menu = window->find<LeftMenu>(QStringLiteral("left_menu_frame"));
    QTest::mouseClick(menu->bottomLayout->itemAt(4)->widget(), Qt::LeftButton);
    // Moves both fades to their end at once, so that the question comes over a fully shown page
    // and no test time is spent waiting.
    about->fade->setCurrentTime(aboutFade);
    about->overlay->animation.setCurrentTime(aboutFade);

    // Answering No keeps the window open, which the checks below depend on.
    QVERIFY(window->closeAnswering([](QMessageBox *box) { box->button(QMessageBox::No)->click(); }));
    window->screenshot(QStringLiteral("about-page-after-close-question"));

    // Qt keeps sibling widgets in the parent's child list in stacking order, the topmost last, and
    // raising a widget moves it to the end. The page must therefore be last and its overlay
    // directly before it.
    const QObjectList stack = shell->children();
    QCOMPARE(stack.indexOf(about), stack.size() - 1);
    QCOMPARE(stack.indexOf(about->overlay), stack.size() - 2);
    // Sent to the native window and not to a widget, so that Qt picks the receiver by what lies on
    // top. A click sent straight to the page would arrive even if the overlay covered it.
    QTest::mouseClick(shell->windowHandle(), Qt::LeftButton, {}, about->geometry().center());
    QCOMPARE(about->fade->endValue().toDouble(), 1.0);
    // Twenty pixels up and left of the page's corner lies the overlay, and a press there closes
    // the page. The fade's end value tells the direction as soon as the fade starts, 1 for showing
    // and 0 for hiding, so there is no need to wait for it to finish.
    QTest::mouseClick(shell->windowHandle(), Qt::LeftButton, {}, about->geometry().topLeft() - QPoint(20, 20));
    QCOMPARE(about->fade->endValue().toDouble(), 0.0);
    pauses->release();
}

// Both ways of leaving a page, each with the menu open and closed: the process page follows the
// analysis, the finish page follows the installation.
void MenuAndPages::menuOverlayFollowsAPageChange_data()
{
    QTest::addColumn<QString>("newPage");
    QTest::addColumn<bool>("menuOpen");
    QTest::newRow("openToProcessPage") << QStringLiteral("StartProcess_page") << true;
    QTest::newRow("closedToProcessPage") << QStringLiteral("StartProcess_page") << false;
    QTest::newRow("openToFinishPage") << QStringLiteral("Finish_page") << true;
    QTest::newRow("closedToFinishPage") << QStringLiteral("Finish_page") << false;
}

void MenuAndPages::menuOverlayFollowsAPageChange()
{
    QFETCH(QString, newPage);
    QFETCH(bool, menuOpen);
    const bool toFinishPage = newPage == QStringLiteral("Finish_page");
    if (!toFinishPage)
        pauses->holdAt(analysisPauses);   // before the window leaves the start page
    window.reset(new WindowDriver);
    QWidget *shell = window->window();
    auto *menu = window->find<LeftMenu>(QStringLiteral("left_menu_frame"));
    // The menu has to be toggled before the page changes. For the finish page the button's final
    // text marks that moment; for the process page the gate holds the worker just before it.
    if (toFinishPage) {
        QVERIFY(window->waitForPage(QStringLiteral("StartProcess_page")));
        window->click(QStringLiteral("Start_Install_btn"));
        // Within the two seconds before the finish page.
        QTRY_COMPARE_WITH_TIMEOUT(window->text(QStringLiteral("Start_Install_btn")),
                                  QStringLiteral("پروسه بدردستی به اتمام رسید"), 60000);
    } else {
        QVERIFY(pauses->waitUntilHeldAt(analysisPauses));
    }
    if (menuOpen)
        QTest::mouseClick(menu->toggleButton, Qt::LeftButton);
    // Lets the held worker of the process-page rows go on. In the finish-page rows nothing was
    // held, and the window changes the page by itself.
    pauses->release();
    QVERIFY(window->waitForPage(newPage));

    auto *page = window->find<QWidget>(newPage);
    // Only direct children, so that the overlay found is the page's own and not one that belongs
    // to a widget deeper inside it.
    auto *overlay = page->findChild<OverlayWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(overlay);
    // The menu was opened while another page was showing, so this page's overlay must have taken
    // over the menu's state without a click of its own.
    QCOMPARE(overlay->isVisible(), menuOpen);
    QCOMPARE(menu->expanded, menuOpen);
    // The panel slides to its width, so this waits. The point computed below depends on the width
    // and would be off if it were read during the slide.
    QTRY_COMPARE(menu->panel.width(), menuOpen ? 210 : 50);

    // Thirty pixels right of the panel at half its height: x is 240 within the panel's coordinates
    // when the menu is open and 80 when it is closed, then mapped to the window.
    const QPoint beside(menu->panel.mapTo(shell, QPoint(menu->panel.width() + 30, menu->panel.height() / 2)));
    // These two checks guard the press below: the point must lie on the page, and no button may be
    // there whose own action would blur the result.
    QVERIFY(page->rect().contains(page->mapFrom(shell, beside)));
    QVERIFY(!qobject_cast<QAbstractButton *>(shell->childAt(beside)));
    window->screenshot(QStringLiteral("menu-%1-over-%2").arg(menuOpen ? "open" : "closed", newPage));
    // An open menu closes; a closed one stays closed, since no overlay takes the press.
    QTest::mouseClick(shell->windowHandle(), Qt::LeftButton, {}, beside);
    QVERIFY(!menu->expanded);
    // The closing overlay lets the mouse through at once but is hidden only when its fade ends, so
    // the fade is moved to its end before the last check.
    if (menuOpen) {
        QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
        overlay->animation.setCurrentTime(overlay->animation.duration());
    }
    // isHidden() asks about the overlay itself; !isVisible() would also hold if merely the page
    // around it were not shown.
    QVERIFY(overlay->isHidden());
}

void MenuAndPages::channelButtonOpensTheChannelLink()
{
    LinkCatcher catcher;
    // Diverts https links to the catcher, so that the test starts no browser. Other schemes would
    // not reach it.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    window.reset(new WindowDriver);
    auto *menu = window->find<LeftMenu>(QStringLiteral("left_menu_frame"));
    QTest::mouseClick(menu->bottomLayout->itemAt(1)->widget(), Qt::LeftButton);
    // Taken back before the comparison, which leaves the function on a mismatch.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Comparing the whole list demands exactly one opening: a click that opened the link twice
    // would fail as well.
    QCOMPARE(catcher.opened, QList<QUrl> { QUrl(QString::fromLatin1(makerChannelLink)) });
}

void MenuAndPages::aboutPageListsSiteLinksBelowItsOwnButtons()
{
    window.reset(new WindowDriver);
    auto *about = window->window()->findChild<AboutPage *>();
    QStringList names;
    for (const QPushButton *button : about->findChildren<QPushButton *>())
        names << button->objectName();
    // The comparison below covers order as well as names: the page's own two buttons come first,
    // then the site links in the order of siteLinks.
    QStringList expected { QStringLiteral("Velmor CH"), QStringLiteral("Support") };
    for (const SiteLink &link : siteLinks)
        expected << link.name;
    QCOMPARE(names, expected);
    const auto *tarnabel = about->findChild<QPushButton *>(QStringLiteral("Tarnabel"));
    QVERIFY(tarnabel);
    // Holds only while the Tarnabel entry is first in siteLinks; moving another entry to the front
    // means changing this test.
    QCOMPARE(tarnabel->toolTip(), siteLinks.first().url);
    QVERIFY(about->textBrowser->toPlainText().contains(QStringLiteral("Duskmire")));
}

void MenuAndPages::translationStatusLabels()
{
    // There is no wait for the analysis: the labels must be right as soon as the window is built.
    window.reset(new WindowDriver);
    const QList<QPair<QString, QString>> labels { { QStringLiteral("status_sub"), QStringLiteral("green") },
                                                  { QStringLiteral("status_texts"), QStringLiteral("green") },
                                                  { QStringLiteral("status_dub"), QStringLiteral("cyan") } };
    for (const auto &label : labels) {
        const auto *widget = window->find<QLabel>(label.first);
        // The style sheet is compared as plain text, so even a changed space in the widget's style
        // makes this fail.
        QCOMPARE(widget->styleSheet(), QStringLiteral("QLabel { color : %1; }").arg(label.second));
    }
    QCOMPARE(window->text(QStringLiteral("status_sub")), QStringLiteral("فارسی"));
    QCOMPARE(window->text(QStringLiteral("status_texts")), QStringLiteral("فارسی"));
    QCOMPARE(window->text(QStringLiteral("status_dub")), QStringLiteral("خیر"));
}

// An empty picture means that the row must show none, and an empty warning that the connection
// adds no line to the log.
void MenuAndPages::connectionRow_data()
{
    QTest::addColumn<int>("connectivity");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("warning");
    QTest::newRow("internet") << 0 << QStringLiteral("noUpdate") << QString();
    QTest::newRow("none") << 1 << QStringLiteral("noInternet") << QStringLiteral("شما به یک شبکه اینترنت متصل نیستید، لطفا برای بررسی آپدیت ها به اینترنت متصل شوید.");
    QTest::newRow("localOnly") << 2 << QStringLiteral("localInternet") << QStringLiteral("شما به یک شبکه معتبر اینترنت متصل نیستید، لطفا برای بررسی آپدیت ها به اینترنت متصل شوید.");
    QTest::newRow("checkFailed") << 3 << QString() << QStringLiteral("در هنگام بررسی اتصال اینترنت شما یک مشکل ناشناخته پیش آمده، لطفا مجدد امتحان کنید و درصورت تکرار مجدد این مشکل با پشتیبانی تماس بگیرید.");
}

void MenuAndPages::connectionRow()
{
    QFETCH(int, connectivity);
    QFETCH(QString, picture);
    QFETCH(QString, warning);
    // Must come before the window is built, since its worker asks for the connection during the
    // analysis.
    network.answer(ConnectivityCode(connectivity));
    // Held after the sixth step, before the window goes on.
    pauses->holdAt(6);
    window.reset(new WindowDriver);
    QVERIFY(pauses->waitUntilHeldAt(6));
    // The row reads "..." until its result arrives from the worker. Being held at the pause does
    // not mean that the window has handled that result yet, hence the wait.
    QTRY_COMPARE(window->text(QStringLiteral("Installer_update")), QString());
    QCOMPARE(window->rowPicture(QStringLiteral("Installer_update")), picture);
    // The permission step comes before the connection step, so its warning, if this run gives one,
    // stands first.
    QCOMPARE(window->warningLines(), permissionWarning() + (warning.isEmpty() ? QStringList() : QStringList { warning }));
    // Being offline is no reason to stop.
    QCOMPARE(window->barColour(), QColor(QStringLiteral("#00ff00")));
    pauses->release();
    QVERIFY(window->waitForPage(QStringLiteral("StartProcess_page")));
}

// What status means depends on level: a combined value for level 1, free space for level 3, a
// plain code for the others. The bar's value is 20 for each level, so level 3 expects 60 and level
// 5 expects 100.
void MenuAndPages::analysisResultOnItsRow_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("warningIcon");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("barValue");

    const QString green = QStringLiteral("#00ff00");
    const QString red = QStringLiteral("#ff0004");
    // Level 1 carries two findings in one number, the outcome for the game's files and the check
    // of the executable; supportStatus() joins them.
    QTest::newRow("exeMissing") << 1 << supportStatus(AllUnpatched, ExeMissing) << QStringLiteral("support_game")
                                << QStringLiteral("ok_no_exe") << QString() << QString() << green << 20;
    QTest::newRow("exeNotAccepted") << 1 << supportStatus(AllPatched, ExeUnknown) << QStringLiteral("support_game")
                                    << QStringLiteral("ok_exe_but_not_matched") << QString() << QString() << green << 20;
    QTest::newRow("exeCheckOutOfRange") << 1 << supportStatus(AllUnpatched, 7) << QStringLiteral("support_game")
                                        << QStringLiteral("error") << QString() << QString() << green << 20;
    // The file outcome wins over an accepted executable.
    QTest::newRow("filesUnknownExeAccepted") << 1 << supportStatus(AllUnknown, ExeSupported) << QStringLiteral("support_game")
                                             << QStringLiteral("question_mark") << QString() << QString() << green << 20;
    // An accepted executable does not stand in for an unusable file outcome: the row ends up with
    // no picture, yet the bar still moves on to 20.
    QTest::newRow("fileOutcomeOutOfRange") << 1 << supportStatus(5, ExeSupported) << QStringLiteral("support_game")
                                           << QString() << QString() << QString() << green << 20;
    QTest::newRow("allUnknown") << 2 << int(AllUnknown) << QStringLiteral("detect_operation") << QStringLiteral("question_mark")
                                << QStringLiteral("تمام فایل های بازی شما ناشناخته هستند، %1").arg(forceInstallHint())
                                << QStringLiteral("question_mark") << QStringLiteral("#ffff00") << 40;
    QTest::newRow("operationOutOfRange") << 2 << 7 << QStringLiteral("detect_operation") << QString() << QString()
                                         << QString() << green << 40;
    // A negative status reports too little space, and its size is what there is: -12 becomes the
    // 12 megabytes in the text, against the 30 that are needed.
    QTest::newRow("spaceShort") << 3 << -12 << QStringLiteral("Required_space") << QStringLiteral("error")
                                << QStringLiteral("فضای مورد نیاز برای نصب روی این درایو/پوشه وجود ندارد، شما حداقل به 30 مگابایت فضا نیاز دارید، اما فقط 12 مگابایت فضا دارید.")
                                << QStringLiteral("error") << red << 60;
    // Advice only: the bar keeps its colour.
    QTest::newRow("notElevated") << 4 << 0 << QStringLiteral("Installer_permision") << QStringLiteral("user")
                                 << QStringLiteral("شما برنامه را با دسترسی یوزر باز کردید، بهتره که برای اطمینان از داشتن تمام دسترسی ها، برنامه را با دسترسی ادمین باز کنید؛ البته اینکار اجباری نیست.")
                                 << QStringLiteral("user") << green << 80;
    QTest::newRow("permissionOutOfRange") << 4 << 5 << QStringLiteral("Installer_permision") << QString() << QString()
                                          << QString() << green << 80;
    // An unknown connection code gets the same warning as a failed check, and still does not turn
    // the bar red.
    QTest::newRow("connectionOutOfRange") << 5 << 9 << QStringLiteral("Installer_update") << QString()
                                          << QStringLiteral("در هنگام بررسی اتصال اینترنت شما یک مشکل ناشناخته پیش آمده، لطفا مجدد امتحان کنید و درصورت تکرار مجدد این مشکل با پشتیبانی تماس بگیرید.")
                                          << QStringLiteral("error") << green << 100;
}

void MenuAndPages::analysisResultOnItsRow()
{
    QFETCH(int, level);
    QFETCH(int, status);
    QFETCH(QString, row);
    QFETCH(QString, picture);
    QFETCH(QString, warning);
    QFETCH(QString, warningIcon);
    QFETCH(QString, bar);
    QFETCH(int, barValue);
    // The worker is held after its first step, so only the result given here reaches the rows.
    pauses->holdAt(1);
    window.reset(new WindowDriver);
    QVERIFY(pauses->waitUntilHeldAt(1));
    // Waits until the first step's own result is on show. If it were still on its way, it could
    // arrive after the result given below and disturb the bar.
    QTRY_COMPARE(window->rowPicture(QStringLiteral("Game_exist")), QStringLiteral("ok"));

    // The slot is found by name and argument types, and the call returns false if either no longer
    // matches. The window lives in this thread, so the slot has run by the time the call returns
    // and the checks below need no wait.
    QVERIFY(QMetaObject::invokeMethod(window->window(), "startup_analyzer_callback",
                                      Q_ARG(SAnalyzer, SAnalyzer(level)), Q_ARG(int, status)));
    QCOMPARE(window->rowPicture(row), picture);
    // The whole log is compared. The worker has not reached the permission step, so
    // permissionWarning() plays no part here, unlike in connectionRow().
    QCOMPARE(window->warningLines(), warning.isEmpty() ? QStringList() : QStringList { warning });
    QCOMPARE(window->warningIcons(), warningIcon.isEmpty() ? QStringList() : QStringList { warningIcon });
    QCOMPARE(window->barColour(), QColor(bar));
    QCOMPARE(window->find<QtMaterialProgress>(QStringLiteral("progressBar"))->value(), barValue);
    const auto *statusWidget = window->find<QWidget>(row);
    // Even a status that gives no picture must end the row's waiting state, so no spinner may be
    // left.
    QVERIFY(statusWidget->findChildren<QtMaterialCircularProgress *>().isEmpty());
    pauses->release();
}

void MenuAndPages::analysisLevelOutOfRangeChangesNothing()
{
    pauses->holdAt(1);
    window.reset(new WindowDriver);
    QVERIFY(pauses->waitUntilHeldAt(1));
    QTRY_COMPARE(window->rowPicture(QStringLiteral("Game_exist")), QStringLiteral("ok"));
    auto *bar = window->find<QtMaterialProgress>(QStringLiteral("progressBar"));
    // Read after the first step's result is in, so that a later difference can come only from the
    // call below.
    const int value = bar->value();

    // Level 6 is one past the connection step, the last level that has a row.
    QVERIFY(QMetaObject::invokeMethod(window->window(), "startup_analyzer_callback",
                                      Q_ARG(SAnalyzer, SAnalyzer(6)), Q_ARG(int, 0)));
    QCOMPARE(bar->value(), value);
    QCOMPARE(window->text(QStringLiteral("Installer_update")), QStringLiteral("..."));
    QCOMPARE(window->warningLines(), QStringList());
    // The permission row has had no result yet, so its single spinner must still be there; a stray
    // level must not clear a waiting row.
    QCOMPARE(window->find<QWidget>(QStringLiteral("Installer_permision"))->findChildren<QtMaterialCircularProgress *>().size(), 1);
    pauses->release();
}

void MenuAndPages::shuffleGivesEveryOrderAlike()
{
    // Three links give 3! = 6 orders, few enough to count each one. The one-letter names join to a
    // key such as "bca".
    const QVector<SiteLink> links { { QStringLiteral("a"), QString(), QString() },
                                    { QStringLiteral("b"), QString(), QString() },
                                    { QStringLiteral("c"), QString(), QString() } };
    QMap<QString, int> orders;
    constexpr int runs = 6000;
    // Counting the seeds up from 0 keeps the test repeatable, where random seeds could fail now
    // and then by chance.
    for (quint32 seed = 0; seed < runs; ++seed) {
        // A fresh copy each round, because the shuffle works in place; shuffling the last result
        // again would mix the effects of several seeds.
        QVector<SiteLink> shuffled = links;
        shuffleSiteLinks(shuffled, seed);
        QString order;
        for (const SiteLink &link : qAsConst(shuffled))
            order += link.name;
        orders[order] += 1;
    }
    // Six orders of 1000 each; a biased exchange step leaves some far off.
    QCOMPARE(orders.size(), 6);
    // With a chance of 1 in 6 over 6000 runs the standard deviation is about 29, so the allowed
    // distance of 150 is roughly five of them: wide enough for chance, narrow enough for a clear
    // bias.
    for (auto it = orders.cbegin(); it != orders.cend(); ++it)
        QVERIFY2(it.value() > 850 && it.value() < 1150, qPrintable(it.key()));

    // The same seed must give the same order again. The two copies start alike, so a difference
    // could only come from state outside the arguments.
    QVector<SiteLink> once = links;
    QVector<SiteLink> again = links;
    shuffleSiteLinks(once, 42);
    shuffleSiteLinks(again, 42);
    for (int i = 0; i < links.size(); ++i)
        QCOMPARE(once[i].name, again[i].name);
}

// Supplies main() with the application object that widgets need. The include after it brings in
// the meta-object code for the Q_OBJECT classes defined in this source file.
QTEST_MAIN(MenuAndPages)
#include "tst_menuandpages.moc"
