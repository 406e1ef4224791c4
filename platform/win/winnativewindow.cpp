#include "nativewindow.h"

#include <windows.h>

namespace Platform {

namespace {
const wchar_t personalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Windows broadcasts this area name when the light/dark app mode changes.
bool isImmersiveColorSet(LPARAM lParam)
{
    const auto *area = reinterpret_cast<const wchar_t *>(lParam);
    return area && CompareStringOrdinal(area, -1, L"ImmersiveColorSet", -1, TRUE) == CSTR_EQUAL;
}

// HTSIZE is the size box of a window with both scroll bars.
bool isSizingCode(LRESULT hit)
{
    return hit == HTSIZE || (hit >= HTSIZEFIRST && hit <= HTSIZELAST);
}
} // namespace

void addNativeFrameStyles(std::uintptr_t windowHandle)
{
    const HWND window = reinterpret_cast<HWND>(windowHandle);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    SetWindowLongW(window, GWL_STYLE, style | WS_CAPTION | WS_THICKFRAME);
}

bool isThemeChangeMessage(const void *nativeMessage)
{
    const auto *message = static_cast<const MSG *>(nativeMessage);
    if (!message)
        return false;
    switch (message->message) {
    case WM_THEMECHANGED:
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        return true;
    case WM_SETTINGCHANGE:
        return message->wParam == 0 && isImmersiveColorSet(message->lParam);
    default:
        return false;
    }
}

bool answerFramelessMessage(const void *nativeMessage, std::intptr_t *result)
{
    const auto *message = static_cast<const MSG *>(nativeMessage);
    if (!message)
        return false;
    switch (message->message) {
    case WM_NCCALCSIZE:
        // The rectangle Windows proposes is the whole window; leaving it as
        // it is leaves no room for a native caption or border.
        *result = 0;
        return true;
    case WM_NCHITTEST: {
        // The thick frame makes Windows offer resizing at the edges of a
        // window that has a fixed size; moving is done by the title bar.
        const LRESULT hit = DefWindowProcW(message->hwnd, message->message, message->wParam, message->lParam);
        *result = isSizingCode(hit) ? HTCLIENT : hit;
        return true;
    }
    default:
        return false;
    }
}

bool windowsAppsUseDarkTheme()
{
    DWORD lightTheme = 1;
    DWORD size = sizeof(lightTheme);
    return RegGetValueW(HKEY_CURRENT_USER, personalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD,
                        nullptr, &lightTheme, &size) == ERROR_SUCCESS
           && lightTheme == 0;
}

} // namespace Platform
