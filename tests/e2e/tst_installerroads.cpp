// Every road through the window, from the analysis to the finish page or to
// the reason why there is none, in generated game folders.
#include "currentdirectory.h"
#include "demogamefolder.h"
#include "filebytes.h"
#include "gameconstants.h"
#include "gamebinaries.h"
#include "gamefolders.h"
#include "leftmenubutton.h"
#include "mounts.h"
#include "networkanswer.h"
#include "pausegate.h"
#include "startup_analyzer.h"
#include "windowdriver.h"
#include "windowtexts.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// QColor compares exactly, so the bar's red (#ff0004) and the red of ring and accent (#ff0000)
// need a constant each; swapping them fails the comparison although they look alike.
const QColor green(0, 255, 0);
const QColor red(255, 0, 0);
const QColor yellow(QStringLiteral("#ffff00"));
const QColor redBar(QStringLiteral("#ff0004"));
const QColor standardAccent(QStringLiteral("#568af2"));

// The analysis pauses after each of its six steps when the game files are there.
constexpr int analysisPauses = 6;

// Object names of the six analysis rows. The order matters: checkRows pairs them by index with a
// list of pictures, the first four from its caller and the last two added by itself.
const QStringList rows { QStringLiteral("Game_exist"),       QStringLiteral("support_game"),
                         QStringLiteral("detect_operation"), QStringLiteral("Required_space"),
                         QStringLiteral("Installer_permision"), QStringLiteral("Installer_update") };

// These lines are compared with the window's text character for character, so a change of wording
// in the program has to be made here as well.
const QString waitingLine = QStringLiteral("در انتظار شروع عملیات توسط کاربر.");
const QString damagedWarning = QStringLiteral("فایل های بازی شما آسیب دیده است، برنامه سعی بر فیکس این مشکل میکند.");
const QString noBackupWarning = QStringLiteral("بدلیل پیدا نشدن فایل های بکاپ، برنامه قادر به حذف نصب تارنابل نمیباشد. مطمعن هستید که در فایل ها تغییری ایجاد نکرده اید؟!");
const QString blockingWarning = QStringLiteral("بدلیل وجود برخی مشکلات، امکان ادامه پروسه وجود نداره.");
// Stands in a warning for the free space of the volume, known only once the game is on it.
const QString freeMegabytes = QStringLiteral("<free megabytes>");

// Fills the %1 of a log line: with n = 2 the patch line names file 2.
QString numbered(const QString &line, int n)
{
    return line.arg(n);
}

// How the process page shows an operation while it runs, and its log after a success.
struct Operation
{
    // Read from the start button while the worker is held after its first game file; once the run
    // ends, the button's text and tip are compared with the success text instead.
    QString runningText;
    QString runningTip;
    QStringList log;
};

// The log is compared as a whole, so it begins with the waiting line that was there before the
// start button was pressed. The two numbered lines stand for the two game files.
Operation installation()
{
    return { QStringLiteral("عملیات نصب شروع شد"),
             QStringLiteral("پروسه نصب درحال انجام میباشد، لطفا تا اتمام آن منتظر بمنید"),
             { waitingLine,
               QStringLiteral("عملیات نصب شروع شد."),
               QStringLiteral("پوشه بکاپ با موفقیت ساخته شد."),
               QStringLiteral("فایل های بکاپ باموفقیت ساخته شدند."),
               numbered(QStringLiteral("فایل %1 با موفقیت پچ شد."), 1),
               numbered(QStringLiteral("فایل %1 با موفقیت پچ شد."), 2),
               QStringLiteral("تمام فایل ها پچ شدند."),
               QStringLiteral("پچ تارنابل با موفقیت نصب شد.") } };
}

// Also the expected run of a repair: a half removed installation is put right by the same worker
// with the same log, and differs in the text of the finish page.
Operation removal()
{
    return { QStringLiteral("عملیات حذف نصب شروع شد"),
             QStringLiteral("پروسه حذف نصب درحال انجام میباشد، لطفا تا اتمام آن منتظر بمنید"),
             { waitingLine,
               QStringLiteral("عملیات حذف نصب شروع شد."),
               numbered(QStringLiteral("فایل بکاپ با %1 با موفقیت بازگردانی شد."), 1),
               numbered(QStringLiteral("فایل بکاپ با %1 با موفقیت بازگردانی شد."), 2),
               QStringLiteral("تارنابل با موفقیت حذف شد.") } };
}

// What stops a road on the start page: something in the game folder, or the volume it is on.
enum class Obstacle {
    // The first three start from a finished installation and then damage it. The volume obstacles
    // need a mount, which the test makes itself because one has to come before the game files and
    // the other after them.
    InstalledWithoutBackup,
    DamagedWithoutBackup,
    BackupFolderIsAFile,
    NoGameFiles,
    UnreadableGameFile,
    SmallVolume,
    ReadOnlyVolume,
};

// Leaves a freshly written game folder as the road finds it.
bool putInFolder(Obstacle obstacle, DemoGameFolder &game)
{
    // The backslash names are for DemoGameFolder's own functions. Paths given to QDir use forward
    // slashes, since a backslash is an ordinary character in a file name on Unix.
    const QString font = QStringLiteral("FONT\\ENGLISH.DPC");
    const QString backup = QStringLiteral("Velmor_Backup\\BACKUP-1.kx");
    // There is no default label, so a compiler can warn about an obstacle added to the enum
    // without a case here. A value outside the enum falls through to false and fails the caller's
    // QVERIFY.
    switch (obstacle) {
    case Obstacle::InstalledWithoutBackup:
        // The && chain stops at the first failure, so the backup file is taken away only after an
        // installation that reported no error. The game files stay patched.
        return installDirectly(game.path(), 0) && game.removeFile(backup);
    case Obstacle::DamagedWithoutBackup:
        // A removal that stopped after putting back the first file, and a lost backup file.
        return installDirectly(game.path(), 0) && game.writeFile(font, GameBinaries::englishFont(0))
            && game.removeFile(backup);
    // The backup folder has to be gone before a plain file can take its name.
    case Obstacle::BackupFolderIsAFile:
        // Without the information file the merged file is not recognised: half patched.
        return installDirectly(game.path(), 0) && QDir(game.filePath(QStringLiteral("Velmor_Backup"))).removeRecursively()
            && game.writeFile(QStringLiteral("Velmor_Backup"), QByteArray("not a folder"));
    // A folder in the place of the font: the name still exists, so the game counts as present, but
    // it cannot be read as a file. The real font must be removed first or mkpath could not create
    // the folder.
    case Obstacle::UnreadableGameFile:
        return game.removeFile(font) && QDir(game.path()).mkpath(QStringLiteral("FONT/ENGLISH.DPC"));
    // Nothing to change inside the folder. NoGameFiles does not get here, as its test makes no
    // game folder; the case completes the switch.
    case Obstacle::NoGameFiles:
    case Obstacle::SmallVolume:
    case Obstacle::ReadOnlyVolume:
        return true;
    }
    return false;
}

} // namespace

// QTest stores the values of a data column by their metatype, so addColumn and QFETCH need this
// for the enum. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Obstacle)

class InstallerRoads : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the private slots as tests and first calls the slot of the same name ending in
    // _data to fill the rows. Rename both together, or QFETCH finds no data.
    void installsThenRemovesLeavingTheOriginalBytes_data();
    void installsThenRemovesLeavingTheOriginalBytes();
    void forcedInstallReleasedTwicePreparesOneWorker();
    void repairRestoresHalfRemovedInstallation();
    void executableDoesNotDecideTheOperation_data();
    void executableDoesNotDecideTheOperation();
    void blockedRoadShowsWhyAndChangesNothing_data();
    void blockedRoadShowsWhyAndChangesNothing();
    void failingInstallationStaysRedWithoutFinishPage();
    void closingDuringInstallationAsks_data();
    void closingDuringInstallationAsks();
    void closingWithYesLetsTheInstallationFinishBeforeExit();

private:
    // The first four rows' pictures; the elevation and connection rows show the same on every road.
    void checkRows(const WindowDriver &window, const QStringList &pictures);
    // Holds the analysis after its last step and checks the start page of a folder that can be installed.
    void checkAnalysisAllowsInstall(WindowDriver &window, PauseGate &pauses, const QString &gamePicture);
    // Presses the start button and follows the run to its successful end on the finish page.
    void runToFinishPage(WindowDriver &window, PauseGate &pauses, const Operation &operation,
                         const QString &finishText, const QString &shot = QString());

    // So that the sixth row does not depend on the machine running the tests.
    const NetworkAnswer connected { ConnInternet };
};

// A failing QCOMPARE returns from this helper, not from the test that called it: the test is
// marked as failed but its next lines still run. The same holds for the other two helpers.
void InstallerRoads::checkRows(const WindowDriver &window, const QStringList &pictures)
{
    // Callers must pass exactly four pictures: 4 + 2 makes the six that the loop indexes, and a
    // shorter list would be read past its end.
    const QStringList all = pictures + QStringList { permissionPicture(), QStringLiteral("noUpdate") };
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(window.rowPicture(rows[i]), all[i]);
}

// The caller must have set holdAt(analysisPauses) before making the window, and must release the
// gate afterwards. While the gate holds, the window cannot move on to the process page and the
// start page can be examined at leisure.
void InstallerRoads::checkAnalysisAllowsInstall(WindowDriver &window, PauseGate &pauses, const QString &gamePicture)
{
    QVERIFY(pauses.waitUntilHeldAt(analysisPauses));
    // Polled, because the gate tells where the analysis stands and not whether the window has
    // already drawn its last row. The other rows are compared once this one is there.
    QTRY_COMPARE(window.rowPicture(QStringLiteral("Installer_update")), QStringLiteral("noUpdate"));
    checkRows(window, { QStringLiteral("ok"), gamePicture, QStringLiteral("install"), QStringLiteral("ok") });
    // A folder that can be installed gives no warning beyond the permission advice.
    QCOMPARE(window.warningLines(), permissionWarning());
    QCOMPARE(window.barColour(), QColor(QStringLiteral("#00ff00")));
}

// Expects the process page, with a gate that has counted this window's analysis and nothing else:
// the count stands at 6, the first game file brings pause 7 and the second pause 8. Pauses taken
// earlier through the same gate would shift these numbers and hold the worker at the wrong place.
void InstallerRoads::runToFinishPage(WindowDriver &window, PauseGate &pauses, const Operation &operation,
                                     const QString &finishText, const QString &shot)
{
    // Held after the first game file, so the running state can be seen.
    pauses.holdAt(analysisPauses + 1);
    // The hold is set before the click; the other way round the worker could run past pause 7
    // before the gate knew of it.
    window.click(QStringLiteral("Start_Install_btn"));
    QVERIFY(pauses.waitUntilHeldAt(analysisPauses + 1));
    // A disabled button is what keeps a second click from starting another run while this one is
    // going.
    QVERIFY(!window.isEnabled(QStringLiteral("Start_Install_btn")));
    QCOMPARE(window.text(QStringLiteral("Start_Install_btn")), operation.runningText);
    QCOMPARE(window.toolTip(QStringLiteral("Start_Install_btn")), operation.runningTip);
    pauses.release();

    // Polled for up to a minute, since the worker runs on its own thread once released. A failed
    // run shows another text, so it ends here as a timeout.
    QTRY_COMPARE_WITH_TIMEOUT(window.text(QStringLiteral("Start_Install_btn")),
                              QStringLiteral("پروسه بدردستی به اتمام رسید"), 60000);
    QCOMPARE(window.toolTip(QStringLiteral("Start_Install_btn")), QStringLiteral("پروسه بدردستی به اتمام رسید"));
    QVERIFY(!window.isEnabled(QStringLiteral("Start_Install_btn")));
    // The finish page's timer, and the bar's when it has not fired yet.
    QVERIFY(window.pendingWindowTimers() >= 1);
    QVERIFY(window.ringShows(green));
    QCOMPARE(window.accent(QStringLiteral("check_files")), green);
    QCOMPARE(window.accent(QStringLiteral("start_process")), standardAccent);
    // Polled, as the ring need not have reached 100 at the moment the button's text changes.
    QTRY_COMPARE(window.ringValue(), 100);
    if (!shot.isEmpty())
        window.screenshot(shot + QStringLiteral("-process-page"));

    QVERIFY(window.waitForPage(QStringLiteral("Finish_page")));
    if (!shot.isEmpty())
        window.screenshot(shot + QStringLiteral("-finish-page"));
    QCOMPARE(window.accent(QStringLiteral("process_finished")), green);
    QVERIFY(window.find<LeftMenuButton>(QStringLiteral("process_finished"))->isActive());
    QVERIFY(!window.find<LeftMenuButton>(QStringLiteral("start_process"))->isActive());
    // Exactly 8: six for the analysis and one for each of the two game files. A second worker
    // running behind the window would add its own pauses and be noticed here.
    QCOMPARE(pauses.count(), analysisPauses + 2);
    // The whole list is compared, so a missing, repeated or misplaced line fails as well as a
    // wrong one.
    QCOMPARE(window.logLines(), operation.log);
    QCOMPARE(window.text(QStringLiteral("label_type")), finishText);
}

// The number goes to DemoGameFolder, which generates the game files of that build; the test below
// runs once for each row.
void InstallerRoads::installsThenRemovesLeavingTheOriginalBytes_data()
{
    QTest::addColumn<int>("build");
    QTest::newRow("build0") << 0;
    QTest::newRow("build1") << 1;
}

// Makes a full round trip with two windows, one after the other, as two starts of the installer
// would: the first installs, the second finds the installation and removes it.
void InstallerRoads::installsThenRemovesLeavingTheOriginalBytes()
{
    QFETCH(int, build);
    DemoGameFolder folder(build);
    QVERIFY(folder.isValid());
    // Taken before the installer touches the folder, so that the last line of the test can demand
    // the same content after the removal.
    const auto original = folderBytes(folder.path());
    CurrentDirectory inFolder(folder.path());
    QVERIFY(inFolder.isValid());

    {
        // The block ends the first window and its gate before the second pair is made. Within it
        // the gate is declared first, so it is destroyed last and is still in place while the
        // window shuts down.
        PauseGate pauses;
        // Held after the last step, before the window moves on, to see the finished analysis.
        pauses.holdAt(analysisPauses);
        // No further call starts the analysis, so the hold has to be set before the window exists.
        WindowDriver window;
        checkAnalysisAllowsInstall(window, pauses, QStringLiteral("ok_gold"));
        QCOMPARE(window.text(QStringLiteral("Installer_update")), QString());
        // The held analysis keeps the window on its first page; without the hold this check would
        // race against the change of page.
        QCOMPARE(window.page(), QStringLiteral("startup"));
        window.screenshot(QStringLiteral("start-page-after-analysis"));
        pauses.release();

        QVERIFY(window.waitForPage(QStringLiteral("StartProcess_page")));
        QCOMPARE(window.logLines(), QStringList { waitingLine });
        QCOMPARE(window.text(QStringLiteral("Start_Install_btn")), QStringLiteral("شروع نصب"));
        QVERIFY(window.isEnabled(QStringLiteral("Start_Install_btn")));
        // The start page's bar goes two seconds after the process page was chosen.
        QTRY_VERIFY_WITH_TIMEOUT(!window.barExists(), 10000);

        runToFinishPage(window, pauses, installation(), QStringLiteral("تارنابل با موفقیت نصب شد"),
                        QStringLiteral("install"));
    }
    // The relative path works because inFolder made the game folder the current directory. The
    // information file is also what the closing test's child looks for to tell a finished
    // installation from a running one.
    QVERIFY(QFile::exists(QStringLiteral("Velmor_Backup/Velmor-Information.json")));
    QCOMPARE(QFile(QStringLiteral("FONT/ENGLISH.DPC")).size(), qint64(GameBinaries::replacementSize));

    // The player starts the installer again in the same folder.
    PauseGate pauses;
    // This time nothing holds the analysis, so the window goes to the process page by itself and
    // the rows of the start page are read from there.
    WindowDriver window;
    QVERIFY(window.waitForPage(QStringLiteral("StartProcess_page")));
    // The game files are patched but still recognised, hence the same gold picture as before; what
    // changes is the operation, now the removal.
    checkRows(window, { QStringLiteral("ok"), QStringLiteral("ok_gold"), QStringLiteral("uninstall"), QStringLiteral("ok") });
    QCOMPARE(window.warningLines(), permissionWarning());
    QCOMPARE(window.text(QStringLiteral("Start_Install_btn")), QStringLiteral("شروع حذف نصب بازی"));
    runToFinishPage(window, pauses, removal(), QStringLiteral("تارنابل با موفقیت حذف شد"), QStringLiteral("removal"));
    QCOMPARE(folderBytes(folder.path()), original);
}

void InstallerRoads::forcedInstallReleasedTwicePreparesOneWorker()
{
    DemoGameFolder folder;
    QVERIFY(folder.isValid());
    // 4096 times 'x' is neither an original font nor the patched one, so the analysis cannot
    // choose an operation and leaves it to the player.
    QVERIFY(folder.writeFile(QStringLiteral("FONT\\ENGLISH.DPC"), QByteArray(4096, 'x')));
    CurrentDirectory inFolder(folder.path());
    PauseGate pauses;
    WindowDriver window;

    // Waits for the warning pane, not for the process page: with unknown files the window stays on
    // the start page until the player forces the installation.
    QVERIFY(window.waitForPane(QStringLiteral("show_warning")));
    checkRows(window, { QStringLiteral("ok"), QStringLiteral("question_mark_mixed_files"),
                        QStringLiteral("question_mark_mixed_files"), QStringLiteral("ok") });
    QCOMPARE(window.warningLines(),
             QStringList { QStringLiteral("برخی از فایل های بازی شما ناشناخته هستند، %1").arg(forceInstallHint()) } + permissionWarning());
    QCOMPARE(window.warningIcons(), QStringList { QStringLiteral("question_mark_mixed_files") } + permissionWarningIcon());
    QCOMPARE(window.barColour(), yellow);
    QCOMPARE(window.accent(QStringLiteral("check_files")), QColor(QStringLiteral("#00ffff")));
    QVERIFY(window.isShown(QStringLiteral("Force_install")));
    QCOMPARE(window.page(), QStringLiteral("startup"));

    // Two clicks with no wait between them, so the second arrives before the test has seen the
    // page change.
    window.click(QStringLiteral("Force_install"));
    window.click(QStringLiteral("Force_install"));
    QVERIFY(window.waitForPage(QStringLiteral("StartProcess_page")));
    // A second preparation would delete the bar a second time from its own timer.
    QTRY_VERIFY_WITH_TIMEOUT(!window.barExists(), 10000);
    QCOMPARE(window.logLines(), QStringList { waitingLine });

    // No name for screenshots is given, so none are taken. The pause count checked inside also
    // shows that just one worker ran.
    runToFinishPage(window, pauses, installation(), QStringLiteral("تارنابل با موفقیت نصب شد"));
    QCOMPARE(QFile(QStringLiteral("FONT/ENGLISH.DPC")).size(), qint64(GameBinaries::replacementSize));
}

// Builds a folder whose font is original while the text file is still patched, with the backup
// intact, and expects the installer to finish the removal.
void InstallerRoads::repairRestoresHalfRemovedInstallation()
{
    DemoGameFolder folder;
    QVERIFY(folder.isValid());
    const auto original = folderBytes(folder.path());
    // Must come before the test's own PauseGate: installDirectly makes a gate of its own, and its
    // pauses must not count among those of the window.
    QVERIFY(installDirectly(folder.path(), 0));
    // A removal that stopped after putting back the first file.
    QVERIFY(folder.writeFile(QStringLiteral("FONT\\ENGLISH.DPC"), GameBinaries::englishFont(0)));
    CurrentDirectory inFolder(folder.path());
    PauseGate pauses;
    WindowDriver window;

    QVERIFY(window.waitForPage(QStringLiteral("StartProcess_page")));
    checkRows(window, { QStringLiteral("ok"), QStringLiteral("exclamation_mark"), QStringLiteral("exclamation_mark"),
                        QStringLiteral("ok") });
    QCOMPARE(window.warningLines(), QStringList { damagedWarning } + permissionWarning());
    QCOMPARE(window.warningIcons(), QStringList { QStringLiteral("exclamation_mark") } + permissionWarningIcon());
    QCOMPARE(window.barColour(), redBar);
    QCOMPARE(window.accent(QStringLiteral("check_files")), yellow);
    // A repair is offered under the removal's text, which is why the run below is followed with
    // removal() and only the finish text is that of a repair.
    QCOMPARE(window.text(QStringLiteral("Start_Install_btn")), QStringLiteral("شروع حذف نصب بازی"));

    runToFinishPage(window, pauses, removal(), QStringLiteral("فایل های بازی شما با موفقیت فیکس شدند"));
    QCOMPARE(folderBytes(folder.path()), original);
}

// The picture of the game row tells the two cases apart; the operation has to be the installation
// in both.
void InstallerRoads::executableDoesNotDecideTheOperation_data()
{
    QTest::addColumn<QByteArray>("executable");
    QTest::addColumn<QString>("picture");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("ok_no_exe");
    QTest::newRow("notAccepted") << QByteArray(4096, 'x') << QStringLiteral("ok_exe_but_not_matched");
}

void InstallerRoads::executableDoesNotDecideTheOperation()
{
    QFETCH(QByteArray, executable);
    QFETCH(QString, picture);
    DemoGameFolder folder;
    QVERIFY(folder.isValid());
    // An empty array stands for no executable at all: the file is then removed, not written with
    // zero bytes.
    QVERIFY(executable.isEmpty() ? folder.removeFile(gameExeName) : folder.writeFile(gameExeName, executable));
    CurrentDirectory inFolder(folder.path());
    PauseGate pauses;
    pauses.holdAt(analysisPauses);
    WindowDriver window;

    checkAnalysisAllowsInstall(window, pauses, picture);
    pauses.release();

    QVERIFY(window.waitForPage(QStringLiteral("StartProcess_page")));
    QVERIFY(window.isEnabled(QStringLiteral("Start_Install_btn")));
}

// Each row gives the whole start page of one obstacle. The order of the warnings counts: damage,
// space and missing game come before the permission advice, a missing backup or a blocked
// operation after it, and the icons follow the same order.
void InstallerRoads::blockedRoadShowsWhyAndChangesNothing_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("icons");
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("pausesTaken");

    const QStringList advice = permissionWarning();
    const QStringList adviceIcon = permissionWarningIcon();
    const QString ok = QStringLiteral("ok");
    const QString error = QStringLiteral("error");
    const QString damaged = QStringLiteral("exclamation_mark");
    // Shared by both volume obstacles: the game is recognised and could be installed, and just the
    // fourth row, the space, shows the error.
    const QStringList volumeFails { ok, QStringLiteral("ok_gold"), QStringLiteral("install"), error };

    // The game rows look like those of a normal removal; the missing backup shows in the last
    // warning, its icon and the red accent.
    QTest::newRow("installedWithoutBackup")
        << Obstacle::InstalledWithoutBackup << QStringList { ok, QStringLiteral("ok_gold"), QStringLiteral("uninstall"), ok }
        << advice + QStringList { noBackupWarning }
        << adviceIcon + QStringList { error } << red << QStringList { waitingLine } << analysisPauses;
    // The repair's yellow comes after the missing backup's red.
    QTest::newRow("damagedWithoutBackup")
        << Obstacle::DamagedWithoutBackup << QStringList { ok, damaged, damaged, ok }
        << QStringList { damagedWarning } + advice + QStringList { noBackupWarning }
        << QStringList { damaged } + adviceIcon + QStringList { error } << yellow << QStringList { waitingLine }
        << analysisPauses;
    QTest::newRow("backupFolderIsAFile")
        << Obstacle::BackupFolderIsAFile << QStringList { ok, damaged, damaged, ok }
        << QStringList { damagedWarning } + advice + QStringList { noBackupWarning }
        << QStringList { damaged } + adviceIcon + QStringList { error } << yellow << QStringList { waitingLine }
        << analysisPauses;
    // Without the game files the analysis skips two of its steps and their pauses.
    QTest::newRow("missingGameFiles")
        << Obstacle::NoGameFiles << QStringList { error, error, error, ok }
        << QStringList { QStringLiteral("بازی در پوشه ایی که برنامه را در آن قرار دادید پیدا نشد.") } + advice
        << QStringList { error } + adviceIcon << red << QStringList() << 4;
    // Both checks that an operation needs passed, so the waiting line went into the unseen log.
    QTest::newRow("unreadableGameFile")
        << Obstacle::UnreadableGameFile << QStringList { ok, QStringLiteral("hash_error"), error, ok }
        << QStringList { QStringLiteral("در بررسی فایل های بازی شما مشکل ناشناخته ایی پیش آمده، لطفا برنامه رو ببندید و مجدد امتحان کنید. همچنین به این نکته ها نیز توجه کنید:\n- دقت کنید که برنامه دسترسی نوشتن در این پوشه را داشته باشد.\n- بازی حتما بسته باشه و فایل های بازی در هیچ برنامه ی دیگه ایی باز نباشد.") }
                + advice + QStringList { blockingWarning }
        << QStringList { QStringLiteral("hash_error") } + adviceIcon + QStringList { error } << red
        << QStringList { waitingLine } << analysisPauses;
    // The 30 is the space the installer asks for. The free space cannot be written here, as the
    // volume is mounted later, so a marker takes the place of %2 and the test swaps it for the
    // number.
    QTest::newRow("notEnoughSpace")
        << Obstacle::SmallVolume << volumeFails
        << QStringList { QStringLiteral("فضای مورد نیاز برای نصب روی این درایو/پوشه وجود ندارد، شما حداقل به %1 مگابایت فضا نیاز دارید، اما فقط %2 مگابایت فضا دارید.").arg(QStringLiteral("30"), freeMegabytes) }
                + advice
        << QStringList { error } + adviceIcon << red << QStringList() << analysisPauses;
    QTest::newRow("readOnlyVolume")
        << Obstacle::ReadOnlyVolume << volumeFails
        << QStringList { QStringLiteral("برنامه اجازه نوشتن روی درایوی که داخلش قرار دارد را ندارد. دقت کنید که درایو محافظت شده نباشد.") } + advice
        << QStringList { error } + adviceIcon << red << QStringList() << analysisPauses;
}

// Makes the obstacle, lets the window analyse the folder and checks that it explains itself,
// offers no operation and leaves the files as they were.
void InstallerRoads::blockedRoadShowsWhyAndChangesNothing()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, icons);
    QFETCH(QColor, accent);
    QFETCH(QStringList, log);
    QFETCH(int, pausesTaken);

    QTemporaryDir place;
    // Declared after the folder, so it is destroyed before the folder is deleted.
    Mounts mounts;
    // Mounted before the game is written, so that the files land on the small volume. 16 << 20 is
    // 16777216, which is 16 in the megabytes of the warning and so below the 30 needed.
    if (obstacle == Obstacle::SmallVolume && !mounts.tmpfs(place.path(), 16 << 20))
        QSKIP("needs root to mount a small tmpfs");
    std::optional<DemoGameFolder> game;
    // Without game files the folder simply stays empty.
    if (obstacle != Obstacle::NoGameFiles) {
        game.emplace(place.path());
        QVERIFY(game->isValid());
        QVERIFY(putInFolder(obstacle, *game));
    }
    // Taken after the obstacle is in place: the comparison at the end is with the damaged folder,
    // not with a fresh game.
    const auto before = folderBytes(place.path());
    // QStorageInfo reads its numbers when it is made, so this is the free space with the game
    // written and before the window runs.
    const QStorageInfo volume(place.path());
    // The read-only mount comes after the files are written, because nothing could be put in the
    // folder once it is there.
    if (obstacle == Obstacle::ReadOnlyVolume && !mounts.bindReadOnly(place.path(), place.path()))
        QSKIP("needs root for a read-only bind mount");
    CurrentDirectory inFolder(place.path());
    PauseGate pauses;
    WindowDriver window;

    QVERIFY(window.waitForPane(QStringLiteral("show_warning")));
    checkRows(window, pictures);
    // Puts the free space in the place of the marker, in whole megabytes of a million bytes:
    // 15900000 gives 15. Rows without the marker are left as they are.
    QCOMPARE(window.warningLines(),
             warnings.replaceInStrings(freeMegabytes, QString::number(volume.bytesAvailable() / 1000000)));
    QCOMPARE(window.warningIcons(), icons);
    QCOMPARE(window.barColour(), redBar);
    QCOMPARE(window.accent(QStringLiteral("check_files")), accent);
    QCOMPARE(window.page(), QStringLiteral("startup"));
    // No worker was prepared: the bar and the start button are as the window made them.
    QVERIFY(window.barExists());
    QCOMPARE(window.text(QStringLiteral("Start_Install_btn")), QStringLiteral("شروع نصب"));
    QCOMPARE(window.logLines(), log);
    // Shows how far the analysis went: six pauses when the game files are there, four when they
    // are missing.
    QCOMPARE(pauses.count(), pausesTaken);
    QCOMPARE(folderBytes(place.path()), before);
}

// Lets the second of two game files fail, so that the first has already been replaced and the
// rollback has something to undo.
void InstallerRoads::failingInstallationStaysRedWithoutFinishPage()
{
    DemoGameFolder folder;
    QVERIFY(folder.isValid());
    const auto original = folderBytes(folder.path());
    // The text game file's folder cannot be written, so its merge fails after the font was replaced.
    const QString texts = folder.filePath(QStringLiteral("TRTEXT"));
    Mounts mounts;
    // Binding the folder onto itself keeps its files readable, so the analysis still allows the
    // installation and the failure comes in the middle of the run.
    if (!mounts.bindReadOnly(texts, texts))
        QSKIP("needs root for a read-only bind mount");
    CurrentDirectory inFolder(folder.path());
    PauseGate pauses;
    WindowDriver window;
    QVERIFY(window.waitForPage(QStringLiteral("StartProcess_page")));

    // Once the bar's timer has fired, a pending window timer can only be the finish page's.
    QTRY_VERIFY_WITH_TIMEOUT(!window.barExists(), 10000);
    window.click(QStringLiteral("Start_Install_btn"));
    // Waits for the failure text; a run that succeeded by mistake would show the other text and
    // time out here.
    QTRY_COMPARE_WITH_TIMEOUT(window.text(QStringLiteral("Start_Install_btn")), QStringLiteral("پروسه شکست خورد"),
                              60000);

    // The text file's permissions cannot change on a read-only volume; the
    // rollback puts the font back and leaves the untouched text file as it is,
    // yet the run still failed.
    const QString reason = QStringLiteral(" دلیل: ");
    QCOMPARE(window.logLines(),
             (QStringList { waitingLine,
                            QStringLiteral("عملیات نصب شروع شد."),
                            QStringLiteral("پوشه بکاپ با موفقیت ساخته شد."),
                            QStringLiteral("فایل های بکاپ باموفقیت ساخته شدند."),
                            numbered(QStringLiteral("فایل %1 با موفقیت پچ شد."), 1),
                            numbered(QStringLiteral("پچ فایل %1 شکست خورد."), 2) + reason
                                + QStringLiteral("برنامه نمیتواند دسترسی های فایل رو تغییر بدهد."),
                            QStringLiteral("نصب شکست خورد، تمام فایل های بازی شما با موفقیت به حالت اول برگشتند."),
                            QStringLiteral("در ویرایش اجازه دسترسی فایل ها مشکلی پیش آمد."),
                            QStringLiteral("نصب تارنابل شکست خورد.") }));
    QCOMPARE(window.toolTip(QStringLiteral("Start_Install_btn")), QStringLiteral("پروسه شکست خورد"));
    QVERIFY(window.ringShows(red));
    QCOMPARE(window.accent(QStringLiteral("start_process")), red);
    // No finish page follows a failure: nothing is set to show it.
    QCOMPARE(window.pendingWindowTimers(), 0);
    QCOMPARE(window.page(), QStringLiteral("StartProcess_page"));
    // The game files come back from the backup.
    QCOMPARE(folderBytes(folder.path()).value(QStringLiteral("FONT/ENGLISH.DPC")),
             original.value(QStringLiteral("FONT/ENGLISH.DPC")));
    // The text file was not changed at any point; comparing it shows that neither the failed patch
    // nor the rollback altered it.
    QCOMPARE(folderBytes(folder.path()).value(QStringLiteral("TRTEXT/tt01.pc")),
             original.value(QStringLiteral("TRTEXT/tt01.pc")));
}

void InstallerRoads::closingDuringInstallationAsks_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("no") << false;
    QTest::newRow("escape") << true;
}

// Closes the window while the worker is held and declines in one of two ways, by the No button or
// by Escape; both must leave the window open and the installation running.
void InstallerRoads::closingDuringInstallationAsks()
{
    QFETCH(bool, escape);
    DemoGameFolder folder;
    QVERIFY(folder.isValid());
    CurrentDirectory inFolder(folder.path());
    PauseGate pauses;
    WindowDriver window;
    QVERIFY(window.waitForPage(QStringLiteral("StartProcess_page")));
    // The hold can be set this late because pause 7 belongs to the installation, which does not
    // start before the click.
    pauses.holdAt(analysisPauses + 1);
    window.click(QStringLiteral("Start_Install_btn"));
    QVERIFY(pauses.waitUntilHeldAt(analysisPauses + 1));

    QVERIFY(window.closeAnswering([escape](QMessageBox *box) {
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::No)->click();
    }));
    QVERIFY(window.window()->isVisible());

    // Released only after the question was answered, so the worker was certainly still at work
    // when the window was told to close.
    pauses.release();
    QVERIFY(window.waitForPage(QStringLiteral("Finish_page")));
    // The finish page comes two seconds after the worker's end, the thread's end a little after it.
    QVERIFY(window.waitForWorker());
    // Nothing stands ready to answer a question here, so the worker must have ended first; the
    // window then has to close at once.
    QVERIFY(window.window()->close());
}

// Runs in a process of its own, since what is tested is that the program itself ends properly
// after a Yes. The child holds the worker, closes the window and lets the worker go only after its
// event loop has returned.
void InstallerRoads::closingWithYesLetsTheInstallationFinishBeforeExit()
{
    DemoGameFolder folder;
    QVERIFY(folder.isValid());
    QProcess child;
    child.start(QStringLiteral(CLOSE_CHILD), { folder.path() });
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // The child's other codes tell where it stopped: 2 for the folder, 3 when the process page did
    // not come, 4 when the worker was not held at pause 7.
    QCOMPARE(child.exitCode(), 0);
    // "running" means that the information file was not there yet when the event loop returned, so
    // the installation found below was completed after the window had closed.
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
             QStringLiteral("asked\nrunning when the window closed\n"));

    // What the next start of the installer finds: a complete installation.
    PauseGate uncounted;
    CurrentDirectory inFolder(folder.path());
    Startup_Analyzer analyzer(folder.path());
    // Connected before the analysis starts, or the signals sent during startAnalyze would be
    // missed.
    QSignalSpy steps(&analyzer, &Startup_Analyzer::sendSignal);
    analyzer.startAnalyze();
    // The signals are looked up by the number of the step, so this relies on one signal for each
    // step in the order of the enum; the second argument carries the result.
    QCOMPARE(steps.at(DetectOperation).at(1).toInt(), int(AllPatched));
}

QTEST_MAIN(InstallerRoads)
#include "tst_installerroads.moc"
