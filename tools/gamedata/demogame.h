#pragma once

#include <QByteArray>
#include <QString>

// Writes the stand-in game into a folder: the executable, "FONT\ENGLISH.DPC"
// of one build and the English "TRTEXT\tt01.pc".
namespace DemoGame {

// Every write is checked in full; false with a reason in error otherwise.
bool writeFile(const QString &path, const QByteArray &content, QString *error);

bool writeGameFolder(const QString &folder, int build, int exeVariant, QString *error);

} // namespace DemoGame
