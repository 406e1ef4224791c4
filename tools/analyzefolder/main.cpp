// analyze-folder: runs the installer's analysis on the current directory in a
// worker thread, as the window does, and prints each step's result.
#include "analysisprinter.h"
#include "startup_analyzer.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qRegisterMetaType<SAnalyzer>("SAnalyzer");
    qRegisterMetaType<QVector<QPair<qint8, int>>>("QVector<QPair<qint8,int>>");

    QTextStream(stdout) << "Analysing " << QDir::currentPath() << '\n';
    AnalysisPrinter printer;
    QThread thread;
    auto *analyzer = new Startup_Analyzer(QDir::currentPath());
    analyzer->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, analyzer, &Startup_Analyzer::startAnalyze);
    QObject::connect(analyzer, &Startup_Analyzer::sendSignal, &printer, &AnalysisPrinter::printStep);
    QObject::connect(analyzer, &Startup_Analyzer::sendIndexes, &printer, &AnalysisPrinter::printIndexes);
    QObject::connect(analyzer, &Startup_Analyzer::finished, &thread, &QThread::quit);
    QObject::connect(&thread, &QThread::finished, analyzer, &QObject::deleteLater);
    QObject::connect(&thread, &QThread::finished, &app, &QCoreApplication::quit);
    thread.start();
    const int result = app.exec();
    thread.wait();
    return result;
}
