#pragma once

#include <QString>

// Paths inside the game folder keep the game's own backslashes
// ("FONT\\ENGLISH.DPC") and are built as "%1\\%2". Every such path goes
// through here before it reaches the file system.
namespace GamePath {

// Where the backslash is no separator it becomes '/', so "FONT\\ENGLISH.DPC"
// names ENGLISH.DPC in the folder FONT; on Windows the path is left alone.
QString native(const QString &path);

// native("%1\\%2") of the game folder and a path relative to it.
QString join(const QString &folder, const QString &relative);

} // namespace GamePath
