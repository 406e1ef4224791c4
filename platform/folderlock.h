#pragma once

#include <cstdint>

namespace Platform {

// The current directory, the game folder, claimed against every account until
// the object goes or the process ends, however it ends: the kernel drops the
// claim itself. Two copies in one folder would each act on an analysis that
// the other makes stale. On Linux a flock on the folder, which leaves no file
// and which the process's children do not inherit; on Windows a mutex in the
// global namespace named after the folder's path, so that it holds across
// sessions.
class FolderLock final
{
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // False while another holder has the folder. Where it cannot be claimed at
    // all (a folder this account may not open, a volume without locks) the
    // start goes on: true, and nothing is held.
    bool tryAcquire();

private:
    // The folder's descriptor on Linux, the mutex on Windows.
    std::intptr_t handle = -1;
};

} // namespace Platform
