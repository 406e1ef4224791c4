#include "accesslist.h"

// The Windows body is in win/winaccesslist.cpp.
#ifndef _WIN32
#include <cerrno>
#include <sys/acl.h>

namespace Platform {

bool copyAccessList(const std::string &source, int target)
{
    // The volumes that keep no ACLs answer ENOTSUP: the mode is all there is.
    const acl_t list = ::acl_get_file(source.c_str(), ACL_TYPE_ACCESS);
    if (list == nullptr)
        return errno == ENOTSUP;
    const bool copied = ::acl_set_fd(target, list) == 0 || errno == ENOTSUP;
    ::acl_free(list);
    return copied;
}

} // namespace Platform
#endif
