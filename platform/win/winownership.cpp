#include "ownership.h"

namespace Platform {

// A new file in a folder takes the folder's inherited permissions on Windows.
bool takeOwnerOf(const std::string &, const std::string &)
{
    return true;
}

} // namespace Platform
