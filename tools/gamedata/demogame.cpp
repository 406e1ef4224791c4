#include "demogame.h"

#include "gamebinaries.h"
#include "gametexts.h"
#include "gamepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DemoGame {

bool writeFile(const QString &path, const QByteArray &content, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                   && file.write(content) == content.size() && file.flush();
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    if (!written && error)
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return written;
}

bool writeGameFolder(const QString &folder, int build, int exeVariant, QString *error)
{
    return writeFile(GamePath::join(folder, QStringLiteral("Duskmire_x64.exe")),
                     GameBinaries::executable(exeVariant), error)
           && writeFile(GamePath::join(folder, QStringLiteral("FONT\\ENGLISH.DPC")),
                        GameBinaries::englishFont(build), error)
           && writeFile(GamePath::join(folder, QStringLiteral("TRTEXT\\tt01.pc")),
                        GameTexts::englishText(), error);
}

} // namespace DemoGame
