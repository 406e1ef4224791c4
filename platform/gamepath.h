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

// True while folder still names the folder the program was started in, its
// current directory, which follows the folder wherever it is moved. A folder
// moved or renamed away, a name whose bytes did not survive decoding, or a
// path too long to be read back, makes every "%1\\%2" path lead elsewhere.
// On Windows a folder in use cannot be moved and its name is kept whole, so
// it is always true there.
bool reaches(const QString &folder);

} // namespace GamePath
