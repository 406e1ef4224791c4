/*
 * Flushes files and folders through one shared helper and replaces files by rename. The rename
 * itself flushes nothing: for a lasting replacement, sync the source before it and the containing
 * folder after it.
 */
#include "durablefile.h"

#ifndef _WIN32
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// The Windows bodies are in win/windurablefile.cpp.
namespace Platform {

namespace {

bool syncPath(const std::string &path, int flags)
{
    int descriptor;
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    // Closed even when fsync failed, so the descriptor does not leak.
    const bool closed = ::close(descriptor) == 0;
    return synced && closed;
}

} // namespace

bool syncFile(const std::string &path)
{
    return syncPath(path, 0);
}

bool syncFolder(const std::string &path)
{
    return syncPath(path, O_DIRECTORY);
}

bool replaceFile(const std::string &source, const std::string &target)
{
    return std::rename(source.c_str(), target.c_str()) == 0;
}

} // namespace Platform
#endif
