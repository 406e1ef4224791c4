/*
 * Runs the analysis on the shared worker thread and prepares that same thread for an installation
 * or a removal. The analysis starts at once and leaves its indexes in the window, and the
 * installation worker is built from them. The two operation workers are created and wired here but
 * neither moved nor started: that is left to the slot on the start button. workerConnections holds
 * the wiring of the current job and must be emptied before the next one, because the thread
 * outlives its workers.
 */
#include "installer.h"

#include "circularprogress.h"
#include "gamepath.h"
#include "installerprocess.h"
#include "leftmenubutton.h"
#include "patchedprocess.h"
#include "qcustomstackedwidget.h"
#include "qtmaterialprogress.h"
#include "qtmaterialraisedbutton.h"
#include "qtmaterialsnackbar.h"
#include "startup_analyzer.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

// In milliseconds, counted from the moment the process page is shown.
constexpr int startupProgressLifetime = 2000;

// The seven connections that an install or a removal worker needs; the
// worker's slot runs once the thread starts, and it dies with the thread.
template <class Worker>
QList<QMetaObject::Connection> wireOperation(Installer *window, Worker *worker, QThread *thread,
                                             CircularProgress *ring, QAbstractButton *startButton,
                                             void (Installer::*onFinished)(), void (Installer::*onStart)(),
                                             void (Installer::*onLogger)(QString, LoggerState, QString))
{
    // With automatic connections the thread is chosen when a signal is emitted, so the worker may
    // be moved after this wiring, but must be moved before the thread starts. The returned handles
    // let disconnect_workers undo everything together.
    return { QObject::connect(worker, &Worker::progress, ring, &CircularProgress::setValueAnimation),
             QObject::connect(worker, &Worker::logger, window, onLogger),
             QObject::connect(worker, &Worker::finished, window, onFinished),
             QObject::connect(worker, &Worker::finished, thread, &QThread::quit),
             QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater),
             QObject::connect(thread, &QThread::started, worker, &Worker::start),
             QObject::connect(startButton, &QAbstractButton::released, window, onStart) };
}

} // namespace

void Installer::initialize_analyzer()
{
    analyzer = new Startup_Analyzer(QDir::currentPath());
    // The follow-up hangs on the thread's end, not the analyzer's, so the thread has left its
    // event loop by then. Calls queued to the window keep their order: indexes sent during the
    // analysis are stored before after_startup_analyze runs.
    workerConnections << connect(&thread, &QThread::finished, this, &Installer::after_startup_analyze)
                      << connect(&thread, &QThread::finished, analyzer, &QObject::deleteLater)
                      << connect(analyzer, &Startup_Analyzer::finished, &thread, &QThread::quit)
                      << connect(&thread, &QThread::started, analyzer, &Startup_Analyzer::startAnalyze)
                      << connect(analyzer, &Startup_Analyzer::sendSignal, this, &Installer::startup_analyzer_callback)
                      << connect(analyzer, &Startup_Analyzer::sendIndexes, this, &Installer::store_indexes);
    // Without the move, startAnalyze would run in the window's thread and block the interface.
    analyzer->moveToThread(&thread);
    thread.start();
}

void Installer::initialize_installer()
{
    if (processPagePrepared)
        return;
    show_process_page();
    // Otherwise the end of the installation would run after_startup_analyze again, since both jobs
    // share the thread's finished signal.
    disconnect_workers();
    installerProcess = new InstallerProcess(QDir::currentPath(), indexes);
    workerConnections = wireOperation(this, installerProcess, &thread, ui.progressbar, ui.Start_Install_btn,
                                      &Installer::install_finished, &Installer::start_install,
                                      &Installer::handle_workers_logger);
}

// The flag changes nothing: true and false both lead to the plain removal set-up.
void Installer::initialize_patched(bool fromFixer)
{
    Q_UNUSED(fromFixer)
    initialize_patched();
}

void Installer::initialize_patched()
{
    if (processPagePrepared)
        return;
    disconnect_workers();
    // Checked before the page is shown, so a refusal leaves processPagePrepared unset and a later
    // call looks for the backups again.
    if (!backup_exists()) {
        check_files->setAccentColor(QColor(QStringLiteral("#ff0000")));
        snackbar->addMessage(QStringLiteral("فایل های بکاپ پیدا نشدن، حذف تارنابل امکان پذیر نیست."));
        add_warning(QStringLiteral("error"), QStringLiteral("بدلیل پیدا نشدن فایل های بکاپ، برنامه قادر به حذف نصب تارنابل نمیباشد. مطمعن هستید که در فایل ها تغییری ایجاد نکرده اید؟!"));
        turn_progress_red();
        ui.stackedChecks->setCurrentWidget(ui.show_warning);
        return;
    }
    ui.Start_Install_btn->setText(QStringLiteral("شروع حذف نصب بازی"));
    show_process_page();
    patchedProcess = new PatchedProcess(QDir::currentPath());
    workerConnections = wireOperation(this, patchedProcess, &thread, ui.progressbar, ui.Start_Install_btn,
                                      &Installer::uninstall_finished, &Installer::start_uninstall,
                                      &Installer::handle_workers_logger);
}

void Installer::initialize_fixer()
{
    initialize_patched();
}

void Installer::disconnect_workers()
{
    // Handles whose worker is already deleted do no harm here: disconnecting them just returns
    // false.
    for (const QMetaObject::Connection &connection : qAsConst(workerConnections))
        disconnect(connection);
    workerConnections.clear();
}

bool Installer::backup_exists()
{
    // Relative to the current directory, which is the game folder.
    if (!QDir(QStringLiteral("Velmor_Backup")).exists())
        return false;
    // Both BACKUP-0.kx and BACKUP-1.kx must exist; their content is not examined.
    for (int j = 0; j < 2; ++j) {
        if (!QFileInfo::exists(GamePath::native(QStringLiteral("Velmor_Backup\\BACKUP-%1.kx").arg(j))))
            return false;
    }
    return true;
}

void Installer::store_indexes(const QVector<QPair<qint8, int>> &send)
{
    indexes = send;
}

void Installer::delete_startup_progress()
{
    // This is progressBar, not the ring progressbar that the workers drive; the two names differ
    // by one capital.
    ui.progressBar->deleteLater();
}

void Installer::show_process_page()
{
    // Both callers in this file test this flag first, which keeps them from creating a second
    // worker or a second deletion timer.
    processPagePrepared = true;
    // The window is the timer's context, so a window closed within the two
    // seconds takes the pending deletion with it.
    QTimer::singleShot(startupProgressLifetime, this, &Installer::delete_startup_progress);
    ui.app_pages->setCurrentWidget(ui.StartProcess_page);
    check_files->setActive(false);
    start_process->setActive(true);
    move_overlay_to(ui.StartProcess_page);
}
