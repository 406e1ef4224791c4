#include "ownership.h"

// The Windows body is in win/winownership.cpp.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

bool takeOwnerOf(const std::string &path, const std::string &reference)
{
    struct stat wanted;
    struct stat current;
    if (::lstat(reference.c_str(), &wanted) != 0 || ::lstat(path.c_str(), &current) != 0)
        return false;
    // Volumes without owners (FAT, exFAT) give every file the same ones, and
    // refuse any change even to root.
    if (current.st_uid == wanted.st_uid && current.st_gid == wanted.st_gid)
        return true;
    if (::lchown(path.c_str(), wanted.st_uid, wanted.st_gid) == 0)
        return true;
    if (::geteuid() == 0)
        return false;
    // A player may still give it the folder's group, where they belong to it.
    (void)::lchown(path.c_str(), uid_t(-1), wanted.st_gid);
    return true;
}

} // namespace Platform
#endif
