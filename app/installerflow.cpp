/*
 * Takes the run from the finished analysis to the finish page. after_startup_analyze() prepares an
 * operation, waits for a forced start or blocks the run, and start_operation() later sends the
 * prepared worker to the shared thread. Log lines from the workers arrive in
 * handle_workers_logger(), where an error sets hasError. finish_operation() reads that flag and
 * either stays on the process page or schedules show_finish_page(), so error lines must arrive
 * before the end of the work is reported.
 */
#include "installer.h"

#include "circularprogress.h"
#include "installerprocess.h"
#include "leftmenubutton.h"
#include "obscuredtext.h"
#include "overlaywidget.h"
#include "patchedprocess.h"
#include "qcustomstackedwidget.h"
#include "qtmaterialraisedbutton.h"
#include "qtmaterialsnackbar.h"

#include <QIcon>
#include <QListWidgetItem>
#include <QTimer>

namespace {

// In milliseconds: the success state stays visible for two seconds before the page changes.
constexpr int finishPageDelay = 2000;

const QColor red(QStringLiteral("#ff0000"));
const QColor green(QStringLiteral("#00ff00"));

// The snackbar notices whose wording is our own.
const unsigned char repairNotice[] = {
    0x7e, 0x40, 0x3d, 0xb1, 0xfb, 0xea, 0x41, 0x58, 0x35, 0x66, 0x7a, 0x24,
    0xaa, 0xe3, 0xdf, 0xa0, 0x30, 0x6e, 0x7d, 0x2d, 0x97, 0x12, 0x88, 0xf6,
    0x57, 0x09, 0x14, 0x6e, 0xd3, 0x9f, 0x69, 0xb0, 0x20, 0x7e, 0x76, 0x3c,
    0xa9, 0xfa, 0xda, 0x40, 0xa6, 0x1f, 0x65, 0x7b, 0x20, 0x96, 0xe0, 0xdc,
    0x57, 0x4f, 0x32, 0x0c, 0x54, 0xc9, 0xbd, 0x70, 0xb7, 0x26, 0x75, 0x6b,
    0x33, 0xb8, 0xf2, 0xc4, 0x47, 0x5e, 0x02, 0x1c, 0x51, 0x22, 0xf9, 0xf1,
    0x86, 0xf6, 0x46, 0x30, 0xfb, 0x22, 0xb1, 0xe2, 0xfe, 0xae, 0x32, 0x6d,
    0x6d, 0xd2, 0xc9, 0x9a, 0x97, 0xd7, 0x54, 0x29, 0x10, 0x66, 0xd1, 0x99,
    0x67, 0xbf, 0x00, 0x7f, 0x4f, 0x3a, 0xb5, 0xf9, 0xb7, 0x87, 0xfb, 0x44,
    0x14, 0xf4,
};
const unsigned char blockingNotice[] = {
    0x7f, 0x61, 0x3d, 0xab, 0xfb, 0xe5, 0xb8, 0x05, 0x46, 0x39, 0xfd, 0x26,
    0xb2, 0xe2, 0xfe, 0xa0, 0x26, 0x96, 0x0c, 0x71, 0xca, 0xb7, 0x8b, 0xd9,
    0x56, 0x28, 0xed, 0x35, 0x8d, 0xf1, 0xc5, 0xb0, 0x34, 0x7e, 0x6f, 0x3c,
    0x8f, 0x02, 0x99, 0xcf, 0xa6, 0x1a, 0x65, 0x7b, 0x20, 0x96, 0xe0, 0xdc,
    0x57, 0x4e, 0x04, 0x0c, 0x54, 0x32, 0xe9, 0xff, 0xb7, 0x3f, 0x8d, 0x15,
    0x6a, 0xd3, 0xae, 0x90, 0xd6, 0x5e, 0x16, 0x1c, 0x49, 0x22, 0xf8, 0xc7,
    0x87, 0xca, 0x45, 0x13, 0x03, 0x5d, 0xc1, 0x89, 0x8e, 0xf1, 0x4d, 0x13,
    0xf3, 0x2a, 0xb9, 0xe8, 0xe7, 0xb5, 0x01, 0x75, 0x4d, 0x31, 0x85, 0xf0,
    0xe8, 0x48,
};

QIcon listIcon(const QString &path)
{
    QIcon icon;
    icon.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace

void Installer::after_startup_analyze()
{
    // Two passes mean that the game was found and the space suffices. With either missing, the
    // switch is skipped and the blocking notice below is shown, whatever the operation.
    if (passedChecks == 2) {
        handle_workers_logger(QStringLiteral("در انتظار شروع عملیات توسط کاربر."), LogSuccess, QString());
        switch (operationType) {
        case OpInstall:
            initialize_installer();
            return;
        case OpUninstall:
            initialize_patched();
            return;
        // Shows the same warning page as a blocked run, but with the button visible and a cyan
        // step. Nothing is prepared until the button is released.
        case OpForceInstall:
            ui.Force_install->show();
            check_files->setAccentColor(QColor(QStringLiteral("#00ffff")));
            ui.stackedChecks->setCurrentWidget(ui.show_warning);
            connect(ui.Force_install, &QAbstractButton::released, this, &Installer::initialize_installer);
            return;
        case OpRepair:
            snackbar->addMessage(revealText(repairNotice, int(sizeof repairNotice)));
            initialize_patched();
            // Last, so the step ends yellow even when no backup was found.
            check_files->setAccentColor(QColor(QStringLiteral("#ffff00")));
            return;
        // These cases leave the switch by break and so reach the blocking notice; the others
        // return before it.
        case OpNone:
        case OpError:
            add_warning(QStringLiteral("error"), QStringLiteral("بدلیل وجود برخی مشکلات، امکان ادامه پروسه وجود نداره."));
            break;
        }
    }
    snackbar->addMessage(revealText(blockingNotice, int(sizeof blockingNotice)));
    check_files->setAccentColor(red);
    ui.stackedChecks->setCurrentWidget(ui.show_warning);
}

// Changes widgets, so it must run on the window's thread; workers have to reach it through a
// signal and not by a direct call.
void Installer::handle_workers_logger(QString msg, LoggerState state, QString detile)
{
    switch (state) {
    case LogSuccess:
        new QListWidgetItem(listIcon(QStringLiteral(":/png/images/png/ok.png")), msg, ui.Logger);
        break;
    case LogError:
        start_process->setAccentColor(red);
        snackbar->addMessage(msg);
        // The reason is added only if there is one; an empty detile leaves the message as it is.
        new QListWidgetItem(listIcon(QStringLiteral(":/png/images/png/error.png")),
                            detile.isEmpty() ? msg : msg + QStringLiteral(" دلیل: ") + detile, ui.Logger);
        // Any error line makes the whole operation count as failed, even if the worker carries on
        // to its end.
        hasError = true;
        break;
    }
}

void Installer::start_install()
{
    start_operation(installerProcess, QStringLiteral("عملیات نصب شروع شد"),
                    QStringLiteral("پروسه نصب درحال انجام میباشد، لطفا تا اتمام آن منتظر بمنید"), QStringLiteral("عملیات نصب شروع شد."));
}

void Installer::start_uninstall()
{
    start_operation(patchedProcess, QStringLiteral("عملیات حذف نصب شروع شد"),
                    QStringLiteral("پروسه حذف نصب درحال انجام میباشد، لطفا تا اتمام آن منتظر بمنید"), QStringLiteral("عملیات حذف نصب شروع شد."));
}

// The worker must exist already and have no parent.
void Installer::start_operation(QObject *worker, const QString &text, const QString &toolTip,
                                const QString &line)
{
    // Disabled first, so that a second release cannot start the operation again.
    ui.Start_Install_btn->setEnabled(false);
    ui.Start_Install_btn->setText(text);
    ui.Start_Install_btn->setToolTip(toolTip);
    handle_workers_logger(line, LogSuccess, QString());
    // Moved before the thread starts, so that slots invoked through the thread's signals run there
    // and not on the window's thread. Qt allows the move only from the thread the object lives in,
    // here the window's.
    worker->moveToThread(&thread);
    thread.start();
}

void Installer::install_finished()
{
    finish_operation(QStringLiteral("نصب تارنابل شکست خورد."), QStringLiteral("پچ تارنابل با موفقیت نصب شد."));
}

void Installer::uninstall_finished()
{
    finish_operation(QStringLiteral("حذف تارنابل شکست خورد."), QStringLiteral("تارنابل با موفقیت حذف شد."));
}

void Installer::finish_operation(const QString &failureLine, const QString &successLine)
{
    // A worker's finished() carries no result: the error lines before it decide.
    if (hasError) {
        // Logged as an error, so this line also turns start_process red and appears in the
        // snackbar.
        handle_workers_logger(failureLine, LogError, QString());
        ui.Start_Install_btn->setText(QStringLiteral("پروسه شکست خورد"));
        ui.Start_Install_btn->setToolTip(QStringLiteral("پروسه شکست خورد"));
        ui.progressbar->setStatus(false);
        // The finish page is not scheduled, so the user stays where the log can be read.
        return;
    }
    handle_workers_logger(successLine, LogSuccess, QString());
    ui.Start_Install_btn->setText(QStringLiteral("پروسه بدردستی به اتمام رسید"));
    ui.Start_Install_btn->setToolTip(QStringLiteral("پروسه بدردستی به اتمام رسید"));
    ui.progressbar->setStatus(true);
    // Replaces the yellow of a repair or the cyan of a forced install, now that the operation has
    // succeeded.
    check_files->setAccentColor(green);
    // With the window as context, the call is dropped if the window is destroyed within the delay.
    QTimer::singleShot(finishPageDelay, this, &Installer::show_finish_page);
}

void Installer::show_finish_page()
{
    switch (operationType) {
    case OpInstall:
        ui.label_type->setText(QStringLiteral("تارنابل با موفقیت نصب شد"));
        break;
    case OpUninstall:
        ui.label_type->setText(QStringLiteral("تارنابل با موفقیت حذف شد"));
        break;
    case OpRepair:
        ui.label_type->setText(QStringLiteral("فایل های بازی شما با موفقیت فیکس شدند"));
        break;
    default:
        break; // a forced install keeps the form's own text
    }
    // The overlay is a child of a single page, so it has to move to the new one or an open menu
    // would lose its dimming there.
    move_overlay_to(ui.Finish_page);
    start_process->setActive(false);
    process_finished->setActive(true);
    process_finished->setAccentColor(green);
    ui.app_pages->setCurrentWidget(ui.Finish_page);
    // Connected when the page is shown. A second run of this method would add second connections,
    // and one release would then act twice.
    connect(ui.Open_telegram, &QAbstractButton::released, this, &Installer::open_channel_link);
    connect(ui.Close_installer, &QAbstractButton::released, this, &Installer::close_window);
}

void Installer::close_window()
{
    // Goes through closeEvent(), so the question still appears if the thread is running.
    close();
}

void Installer::move_overlay_to(QWidget *page)
{
    if (overlay->parentWidget() == page)
        return;
    overlay->setParent(page);
    // setParent() hides the overlay; an open menu keeps its dimming, and the
    // press beside it that closes it, over the new page.
    if (ui.left_menu_frame->expanded)
        overlay->show();
}
