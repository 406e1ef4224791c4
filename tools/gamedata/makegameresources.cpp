// make-game-resources DIR: the localization's game files that the installer
// carries as resources (DIR/ENGLISH.DPC and DIR/tt01.pc). Run by the build.
#include "demogame.h"
#include "gamebinaries.h"
#include "gametexts.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        err << "usage: make-game-resources DIR\n";
        return 2;
    }
    const QString dir = arguments.at(1);
    QString error;
    if (!DemoGame::writeFile(dir + QStringLiteral("/ENGLISH.DPC"), GameBinaries::replacementFont(), &error)
        || !DemoGame::writeFile(dir + QStringLiteral("/tt01.pc"), GameTexts::persianText(), &error)) {
        err << "make-game-resources: " << error << '\n';
        return 1;
    }
    return 0;
}
