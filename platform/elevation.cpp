#include "elevation.h"

#ifndef _WIN32
#include <unistd.h>

// The token query is in win/winelevation.cpp.
namespace Platform {

bool isElevated()
{
    return geteuid() == 0;
}

} // namespace Platform
#endif
