#include "installer.h"

#include "startup_analyzer.h"

#include <QDir>

void Installer::initialize_analyzer()
{
    analyzer = new Startup_Analyzer(QDir::currentPath());
    workerConnections << connect(&thread, &QThread::finished, this, &Installer::after_startup_analyze)
                      << connect(&thread, &QThread::finished, analyzer, &QObject::deleteLater)
                      << connect(analyzer, &Startup_Analyzer::finished, &thread, &QThread::quit)
                      << connect(&thread, &QThread::started, analyzer, &Startup_Analyzer::startAnalyze)
                      << connect(analyzer, &Startup_Analyzer::sendSignal, this, &Installer::startup_analyzer_callback)
                      << connect(analyzer, &Startup_Analyzer::sendIndexes, this, &Installer::store_indexes);
    analyzer->moveToThread(&thread);
    thread.start();
}

void Installer::initialize_installer()
{
}

void Installer::initialize_patched(bool fromFixer)
{
    Q_UNUSED(fromFixer)
    initialize_patched();
}

void Installer::initialize_patched()
{
}

void Installer::initialize_fixer()
{
    initialize_patched();
}

void Installer::disconnect_workers()
{
    for (const QMetaObject::Connection &connection : qAsConst(workerConnections))
        disconnect(connection);
    workerConnections.clear();
}

bool Installer::backup_exists()
{
    return false;
}

void Installer::store_indexes(const QVector<QPair<qint8, int>> &send)
{
    indexes = send;
}

void Installer::delete_startup_progress()
{
}

void Installer::show_process_page()
{
}
