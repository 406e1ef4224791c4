#pragma once

#include <string>

namespace Platform {

// Gives path (not followed if it is a link) the owner and group of reference
// (followed), so that what the installer writes into a player's game folder
// stays the player's even when it runs as root. Only root may hand a file to
// another user: for anyone else a refused change is no failure, and the file
// stays theirs, as any file they make. Paths are in the file system's own
// encoding. On Windows there is nothing to do.
bool takeOwnerOf(const std::string &path, const std::string &reference);

} // namespace Platform
