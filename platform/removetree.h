#pragma once

#include <string>

namespace Platform {

// Removes a folder and everything below it; true when it is gone. Links are
// removed as links: no link is followed and no mode is changed through one, so
// nothing outside the folder changes even when part of it cannot be removed.
// On Windows every reparse point, a junction as well as a symbolic link, is
// such a link, and a file's read-only attribute, which keeps it from being
// deleted there, is cleared first. Paths are in the file system's own
// encoding: UTF-8 on Windows, the locale's bytes elsewhere.
bool removeTree(const std::string &path);

} // namespace Platform
