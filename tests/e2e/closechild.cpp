// closechild GAMEFOLDER: starts an installation in the window, closes the
// window while the worker is held after the first game file and answers Yes,
// then lets the worker go. Prints what it saw when the event loop returned.
#include "currentdirectory.h"
#include "networkanswer.h"
#include "pausegate.h"
#include "questionanswerer.h"
#include "windowdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

namespace {
constexpr int firstInstallPause = 7;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    CurrentDirectory inFolder(app.arguments().value(1));
    if (!inFolder.isValid())
        return 2;
    const NetworkAnswer connected(ConnInternet);
    PauseGate pauses;
    pauses.holdAt(firstInstallPause);
    QTextStream out(stdout);
    {
        WindowDriver window;
        if (!window.waitForPage(QStringLiteral("StartProcess_page")))
            return 3;
        window.click(QStringLiteral("Start_Install_btn"));
        if (!pauses.waitUntilHeldAt(firstInstallPause))
            return 4;

        const QuestionAnswerer yes([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
        QTimer::singleShot(0, window.window(), &QWidget::close);
        app.exec();
        out << (yes.asked() ? "asked" : "not asked") << '\n'
            << (QFile::exists(QStringLiteral("Velmor_Backup/Velmor-Information.json")) ? "finished" : "running")
            << " when the window closed\n";
        out.flush();
        pauses.release();
    }
    // The window has waited for its worker thread on the way out.
    return 0;
}
