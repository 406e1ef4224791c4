#include "accesslist.h"

// The Windows body is in win/winaccesslist.cpp.
#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <acl/libacl.h>

namespace Platform {

namespace {

// No named entries and so no mask: the bits say it all. A volume without ACLs has none.
bool holdsOnlyBits(acl_t list)
{
    return list == nullptr || ::acl_equiv_mode(list, nullptr) == 0;
}

bool takeList(const std::string &source, int target)
{
    // The volumes that keep no ACLs answer ENOTSUP: the mode is all there is.
    const acl_t list = ::acl_get_file(source.c_str(), ACL_TYPE_ACCESS);
    if (list == nullptr)
        return errno == ENOTSUP;
    // A new file may have inherited named entries from its folder's default ACL.
    const acl_t current = ::acl_get_fd(target);
    const bool taken = (holdsOnlyBits(list) && holdsOnlyBits(current)) || ::acl_set_fd(target, list) == 0
        || errno == ENOTSUP;
    ::acl_free(list);
    if (current != nullptr)
        ::acl_free(current);
    return taken;
}

bool takeBits(const struct stat &source, int target, const AccessRule &rule)
{
    struct stat current;
    if (::fstat(target, &current) != 0)
        return false;
    const mode_t ruled = rule.bits | rule.added;
    const mode_t wanted = (source.st_mode & rule.bits) | rule.added;
    if ((current.st_mode & ruled) == wanted)
        return true;
    return ::fchmod(target, (current.st_mode & 07777 & ~ruled) | wanted) == 0;
}

} // namespace

bool takeAccessOf(const std::string &source, int target, const AccessRule &rule)
{
    struct stat status;
    if (::stat(source.c_str(), &status) != 0)
        return false;
    return (!rule.list || takeList(source, target)) && takeBits(status, target, rule);
}

bool takeAccessOf(const std::string &source, const std::string &target, const AccessRule &rule)
{
    int descriptor;
    do {
        descriptor = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return false;
    const bool taken = takeAccessOf(source, descriptor, rule);
    return ::close(descriptor) == 0 && taken;
}

} // namespace Platform
#endif
