#include "accesslist.h"

namespace Platform {

// A new file in a folder takes the folder's inherited ACL on Windows.
bool copyAccessList(const std::string &, int)
{
    return true;
}

} // namespace Platform
