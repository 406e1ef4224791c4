/*
 * Asks the process's own token whether it is elevated; a token that cannot be opened or queried
 * counts as not elevated.
 */
#include "elevation.h"

#include <windows.h>

namespace Platform {

bool isElevated()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation {};
    DWORD size = sizeof(elevation);
    const bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size)
                          && elevation.TokenIsElevated != 0;
    CloseHandle(token);
    return elevated;
}

} // namespace Platform
