#pragma once

#include <string>

namespace Platform {

// Gives the open file target the access ACL of the file at source (a link
// followed): its named users and groups and its mask, which the mode bits do
// not hold. A volume that keeps no ACLs has none to give, which is no failure.
// source is in the file system's own encoding. On Windows a new file takes the
// inherited ACL of its folder, and there is nothing to do.
bool copyAccessList(const std::string &source, int target);

} // namespace Platform
