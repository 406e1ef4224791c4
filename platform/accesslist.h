#pragma once

#include <string>

namespace Platform {

// What a new file or folder takes of the access of the one it stands for.
struct AccessRule
{
    unsigned bits;   // the permission bits it takes (setgid among them, for a folder)
    unsigned added;  // the bits it has besides, whatever the other's
    bool list;       // whether it takes the access ACL: named users and groups, and their mask
};

// Gives the open file or folder target what rule takes of the access of the
// file or folder at source (a link followed): the ACL first, then the bits, so
// that the bits keep the ACL's mask and only add what rule adds. Bits outside
// rule stay as target has them. Each changes only where target's differs: a
// volume that shows every file with one owner and mode lets no one else change
// either, not even to what it already is. An ACL without named entries says
// no more than the bits and is not written as one; a volume that keeps no
// ACLs has none to give. source is in the file system's own encoding. On
// Windows a new file takes the inherited ACL of its folder, and there is
// nothing to do.
bool takeAccessOf(const std::string &source, int target, const AccessRule &rule);

// The same for the file or folder at target, opened not through a link.
bool takeAccessOf(const std::string &source, const std::string &target, const AccessRule &rule);

} // namespace Platform
