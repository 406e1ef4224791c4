#include "folderlock.h"

#ifndef _WIN32
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The Windows body is in win/winfolderlock.cpp.
namespace Platform {

FolderLock::~FolderLock()
{
    if (handle != -1)
        ::close(int(handle));
}

bool FolderLock::tryAcquire()
{
    if (handle != -1)
        return true;
    // O_CLOEXEC: a browser opened from the program must not hold the folder
    // once the program is gone.
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder == -1)
        return true;
    if (::flock(folder, LOCK_EX | LOCK_NB) == 0) {
        handle = folder;
        return true;
    }
    const bool held = errno == EWOULDBLOCK;
    ::close(folder);
    return !held;
}

} // namespace Platform
#endif
