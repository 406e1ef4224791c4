#include "accesslist.h"

namespace Platform {

// A new file or folder takes the inherited ACL of its folder on Windows.
bool takeAccessOf(const std::string &, int, const AccessRule &)
{
    return true;
}

bool takeAccessOf(const std::string &, const std::string &, const AccessRule &)
{
    return true;
}

} // namespace Platform
