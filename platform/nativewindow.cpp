#include "nativewindow.h"

#ifndef _WIN32
// Nothing of this exists where the window is not a Win32 window.
namespace Platform {

void addNativeFrameStyles(std::uintptr_t) {}

bool isThemeChangeMessage(const void *)
{
    return false;
}

bool windowsAppsUseDarkTheme()
{
    return false;
}

} // namespace Platform
#endif
