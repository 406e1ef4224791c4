/*
 * Claims a name on Linux by binding a Unix socket to it: bind fails while another socket has the
 * address, and closing the descriptor frees it.
 */
#include "userlock.h"

#ifdef __linux__
#include <algorithm>
#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace Platform {

#ifdef __linux__

// Abstract names are shared between users, so the user id keeps their claims apart: "app" for user
// 1000 becomes "app-1000".
UserLock::UserLock(const std::string &name)
    : name(name + '-' + std::to_string(getuid()))
{
}

UserLock::~UserLock()
{
    if (handle != -1)
        close(handle);
}

bool UserLock::tryAcquire()
{
    if (handle != -1)
        return true;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A leading NUL puts the name in the abstract namespace: no file, nothing left behind.
    const size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket == -1)
        return false;
    // The length covers only the bytes in use, since every byte it counts, trailing zeros too, is
    // part of an abstract name.
    if (bind(socket, reinterpret_cast<const sockaddr *>(&address), socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length)) == -1) {
        close(socket);
        return false;
    }
    handle = socket;
    return true;
}

bool UserLock::isHeldHere()
{
    return true;
}

#else

UserLock::UserLock(const std::string &name)
    : name(name)
{
}

UserLock::~UserLock() = default;

bool UserLock::tryAcquire()
{
    return true;
}

bool UserLock::isHeldHere()
{
    return false;
}

#endif

} // namespace Platform
