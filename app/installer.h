/*
 * Declares the main window, which carries a run from the analysis of the game folder through one
 * operation to the finish page. Analysis results fill passedChecks and operationType,
 * after_startup_analyze() chooses the next step from them, and the operation's end is judged by
 * hasError. The pages share one form, one overlay and one worker thread, and the window's methods
 * are grouped below by the source file that defines them.
 */
#pragma once

#include "ui_installer.h"

#include "analysistypes.h"
#include "loggerstate.h"

#include <QList>
#include <QMainWindow>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QPair>
#include <QString>
#include <QThread>
#include <QVector>

#include <array>

class AboutPage;
class CppDiv;
class InstallerProcess;
class LeftMenuButton;
class OverlayWidget;
class PatchedProcess;
class QtMaterialCircularProgress;
class QtMaterialSnackbar;
class Startup_Analyzer;

namespace Platform {
class DesktopTheme;
}

// The one operation that the analysed folder calls for.
enum OperationType : quint8 {
    OpNone = 0,
    OpInstall = 1,
    OpUninstall = 2,
    // Chosen when files are unknown: the installer worker is not prepared until the user releases
    // Force_install.
    OpForceInstall = 3,
    // Chosen for partly patched files. It takes the same initialize_patched() path as an
    // uninstall, but ends with its own finish text.
    OpRepair = 4,
    // Stops the run as OpNone does: a warning line is added and no operation is offered.
    OpError = 5,
};

class Installer final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY(Installer)

public:
    explicit Installer(QWidget *parent = nullptr);
    ~Installer() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *e) override;

private slots:
    // Connected by its name to theme_btn's clicked() in setupUi(); renaming either one breaks the
    // link without a compile error.
    void on_theme_btn_clicked();
    void handle_workers_logger(QString msg, LoggerState state, QString detile);
    void startup_analyzer_callback(SAnalyzer level, int status);
    void after_startup_analyze();
    void initialize_analyzer();
    void initialize_installer();
    // Overloaded with the version below, so a connect() by member pointer has to choose one with
    // qOverload.
    void initialize_patched(bool fromFixer);
    void initialize_patched();
    void initialize_fixer();
    void show_finish_page();

private:
    // Shell (installer.cpp)
    void setup_widgets();
    void setup_spinners();
    void setup_music();
    void setup_jump_list();
    void toggle_music();
    void play_when_loaded(QMediaPlayer::MediaStatus status);
    void on_overlay_pressed();
    void on_menu_toggled();
    void on_desktop_theme_changed();
    bool confirm_close();

    // Themes (installertheme.cpp)
    void apply_theme(qint8 theme);
    static QString theme_style_sheet(const QString &c1, const QString &c2, const QString &c3,
                                     const QString &c4, const QString &c5, const QString &c6,
                                     const QString &c7, const QString &c8, const QString &c9,
                                     const QString &c10, const QString &c11);

    // Analysis display (installeranalysis.cpp)
    static QString status_icon_style(const QString &objectName, const QString &stem);
    void update_status_labels();
    void add_warning(const QString &iconStem, const QString &text);
    void turn_progress_red();

    // Worker wiring (installerworkers.cpp)
    void disconnect_workers();
    static bool backup_exists();
    void store_indexes(const QVector<QPair<qint8, int>> &send);
    void delete_startup_progress();
    void show_process_page();

    // Operation flow (installerflow.cpp)
    void start_install();
    void start_uninstall();
    void install_finished();
    void uninstall_finished();
    void close_window();
    void start_operation(QObject *worker, const QString &text, const QString &toolTip, const QString &line);
    void finish_operation(const QString &failureLine, const QString &successLine);
    void move_overlay_to(QWidget *page);

    // Left menu and about page (installermenu.cpp)
    void setup_left_menu();
    void show_about_page();
    void show_not_active_message();
    static void open_channel_link();
    void fill_about_page();

    // Holds plain pointers; the widgets belong to the window's object tree and are deleted with
    // it.
    Ui_InstallerClass ui;
    // A child of one page at a time; move_overlay_to() carries it to the page about to be shown.
    OverlayWidget *overlay = nullptr;
    bool themeChosenByUser = false;
    qint8 currentTheme = -1;
    // Counts the game being found and the disk space being sufficient. Other steps add nothing, so
    // a good analysis ends at 2, the value that after_startup_analyze() requires.
    quint8 passedChecks = 0;
    OperationType operationType = OpNone;
    // Set by a LogError line and read in finish_operation(), so an error has to be logged before
    // the worker reports its end.
    bool hasError = false;
    QtMaterialSnackbar *snackbar = nullptr;
    // Indexed by analysis step, 0 to 4; an entry is null once its step has reported.
    std::array<QtMaterialCircularProgress *, 5> spinners {};
    QList<QMetaObject::Connection> workerConnections;
    QVector<QPair<qint8, int>> indexes;
    // Although the window is its parent, it is destroyed as a member first and leaves the parent's
    // child list then, so it is not deleted twice.
    QThread thread;
    QMediaPlayer *player = nullptr;
    AboutPage *aboutPage = nullptr;
    // The menu entries for the three stages of a run; their accent colours show how each stage
    // went.
    LeftMenuButton *check_files = nullptr;
    LeftMenuButton *start_process = nullptr;
    LeftMenuButton *process_finished = nullptr;
    QVector<LeftMenuButton *> menuButtons;
    QVector<CppDiv *> dividers;
    Startup_Analyzer *analyzer = nullptr;
    // Must have no parent, like patchedProcess: start_operation() moves the worker to the thread,
    // and Qt refuses to move an object that has one.
    InstallerProcess *installerProcess = nullptr;
    PatchedProcess *patchedProcess = nullptr;
    // The process page and its worker are prepared once per run, however often
    // Force_install is released while its page slides away.
    bool processPagePrepared = false;
    Platform::DesktopTheme *desktopTheme = nullptr;
    // The frameless-window set-up runs on the first show only.
    bool frameTakenOver = false;
};
