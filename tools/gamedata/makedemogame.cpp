// make-demo-game DIR [--build 0|1] [--exe 0..4]: a complete stand-in game folder.
#include "demogame.h"
#include "gamebinaries.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// Accepts 0 up to count - 1. A value that is not a number makes toInt return 0, which looks valid,
// so the result may be used only when *ok is true; ok must not be null.
int boundedOption(const QCommandLineParser &parser, const QString &name, int count, bool *ok)
{
    const int value = parser.value(name).toInt(ok);
    *ok = *ok && value >= 0 && value < count;
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the stand-in Duskmire game into DIR."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("the game folder to write"));
    // The default of "0" goes through the same check as a typed value, so leaving the option out
    // is valid. The ranges in these help texts are written by hand and must follow gameBuilds and
    // executableVariants.
    parser.addOption({ QStringLiteral("build"), QStringLiteral("game build, 0 or 1"), QStringLiteral("n"), QStringLiteral("0") });
    parser.addOption({ QStringLiteral("exe"), QStringLiteral("executable variant, 0 to 4"), QStringLiteral("n"), QStringLiteral("0") });
    // Ends the program itself for --help and for unknown options.
    parser.process(app);

    QTextStream err(stderr);
    bool buildOk = false;
    bool exeOk = false;
    const int build = boundedOption(parser, QStringLiteral("build"), GameBinaries::gameBuilds, &buildOk);
    const int exe = boundedOption(parser, QStringLiteral("exe"), GameBinaries::executableVariants, &exeOk);
    // Exit code 2 means wrong usage, and 1 below means that writing failed.
    if (parser.positionalArguments().size() != 1 || !buildOk || !exeOk) {
        err << parser.helpText();
        return 2;
    }

    QString error;
    if (!DemoGame::writeGameFolder(parser.positionalArguments().first(), build, exe, &error)) {
        err << "make-demo-game: " << error << '\n';
        return 1;
    }
    return 0;
}
