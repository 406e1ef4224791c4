#pragma once

#include <QString>

// Paths inside the game folder keep the game's own backslashes
// ("FONT\\ENGLISH.DPC") and are built as "%1\\%2". Every such path goes
// through here before it reaches the file system.
namespace GamePath {

// Where the backslash is no separator it becomes '/', so "FONT\\ENGLISH.DPC"
// names ENGLISH.DPC in the folder FONT; on Windows the path is left alone.
// Only for paths relative to the game folder: elsewhere a backslash may be
// part of a folder's name.
QString native(const QString &relative);

// "%1\\%2" of the game folder and a path relative to it. The folder is taken
// as it is: only the relative path's separators are converted.
QString join(const QString &folder, const QString &relative);

} // namespace GamePath
