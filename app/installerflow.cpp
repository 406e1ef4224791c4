#include "installer.h"

// Filled in with the operation flow; until then the run ends after the analysis.

void Installer::after_startup_analyze()
{
}

void Installer::handle_workers_logger(QString msg, LoggerState state, QString detile)
{
    Q_UNUSED(msg)
    Q_UNUSED(state)
    Q_UNUSED(detile)
}

void Installer::start_install()
{
}

void Installer::start_uninstall()
{
}

void Installer::install_finished()
{
}

void Installer::uninstall_finished()
{
}

void Installer::close_window()
{
    close();
}

void Installer::show_finish_page()
{
}
