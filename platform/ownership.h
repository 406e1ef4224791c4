#pragma once

#include <string>

namespace Platform {

// Gives path the owner and group of reference, neither followed if it is a
// link, so that what the installer writes into a player's game folder stays
// the player's even when it runs as root: a file that takes the place of the
// player's link to a file of root's is the player's, as the link was. Only
// root may hand a file to another user: for anyone else a refused change is
// no failure, and the file stays theirs, as any file they make. Paths are in
// the file system's own encoding. On Windows there is nothing to do.
bool takeOwnerOf(const std::string &path, const std::string &reference);

} // namespace Platform
