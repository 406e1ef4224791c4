/*
 * Takes the single-instance claim and then the folder lock, and brings up the window if both
 * succeed. Both are locals declared before the application and the window, so they are released
 * after those are destroyed.
 */
#include "folderlock.h"
#include "fontsubstitution.h"
#include "installer.h"
#include "singleinstanceguard.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>

int main(int argc, char **argv)
{
    SingleInstanceGuard guard(QStringLiteral("ulvek042-velmor"));
    // A refused start ends with exit code 0 and without a message.
    if (!guard.tryClaim())
        return 0;
    // Before the analysis and for the whole run: a copy of any account in this
    // folder would act on an analysis that this one makes stale.
    Platform::FolderLock folderLock;
    if (!folderLock.tryAcquire())
        return 0;

    // Qt reads the scaling settings while the application object is built, so they have to precede
    // it.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);

    QApplication app(argc, argv);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/ico/velmor.ico")));
    // Registered before the window exists, so its widgets can find the fonts when they are
    // created.
    QFontDatabase::addApplicationFont(QStringLiteral(":/font/Resource/font/Vazir.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/font/Resource/font/Vazir-Black.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/font/Resource/font/YekanBakh.ttf"));
    substituteYekanBakh();

    Installer window;
    window.setWindowIcon(QIcon(QStringLiteral(":/ico/velmor.ico")));
    window.setWindowTitle(QStringLiteral("XQJ Tarnabel - KX"));
    window.show();
    return app.exec();
}
