#include "removetree.h"

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

// The Windows body is in win/winremovetree.cpp.
namespace Platform {

namespace {

// Read whole first: what readdir returns of a folder that changes while it
// is read is unspecified.
std::vector<std::string> entriesOf(const std::string &path)
{
    std::vector<std::string> entries;
    DIR *folder = ::opendir(path.c_str());
    if (!folder)
        return entries;
    while (const dirent *entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back(path + '/' + name);
    }
    ::closedir(folder);
    return entries;
}

} // namespace

bool removeTree(const std::string &path)
{
    bool removed = true;
    for (const std::string &entry : entriesOf(path)) {
        struct stat status;
        // lstat: a link to a folder is still only a name here.
        if (::lstat(entry.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            removed = removeTree(entry) && removed;
        else
            removed = ::unlink(entry.c_str()) == 0 && removed;
    }
    return ::rmdir(path.c_str()) == 0 && removed;
}

} // namespace Platform
#endif
