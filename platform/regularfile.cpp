/*
 * Opens first and checks the descriptor afterwards, so the file tested is the file returned even
 * if the path changes in between.
 */
#include "regularfile.h"

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

int openRegularFile(const std::string &path)
{
    int descriptor;
    // Without O_NONBLOCK the open of a FIFO itself would wait.
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return -1;
    struct stat status;
    const int flags = ::fcntl(descriptor, F_GETFL);
    // O_NONBLOCK was needed only for the open; it is cleared so that the caller gets ordinary
    // blocking flags.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0
        || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace Platform
#endif
