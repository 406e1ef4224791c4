/*
 * Backs pause() with Sleep, which takes its milliseconds as an unsigned DWORD.
 */
#include "systemsleep.h"

#include <windows.h>

namespace Platform {

void systemSleep(int milliseconds)
{
    Sleep(static_cast<DWORD>(milliseconds));
}

} // namespace Platform
