#pragma once

#include <cstdint>

// What the main window hands to Windows itself. Plain C++ so that the Windows
// bodies build with mingw-w64 without Qt; elsewhere they do nothing.
namespace Platform {

// Adds WS_CAPTION | WS_THICKFRAME to the native window's style.
void addNativeFrameStyles(std::uintptr_t windowHandle);

// A theme-change message: WM_THEMECHANGED, WM_DWMCOLORIZATIONCOLORCHANGED, or
// WM_SETTINGCHANGE with wParam 0 and lParam "ImmersiveColorSet" (any case).
// nativeMessage is a MSG* on Windows.
bool isThemeChangeMessage(const void *nativeMessage);

// Whether Windows apps use the dark mode (the personalisation setting).
bool windowsAppsUseDarkTheme();

#ifdef _WIN32
// Answers the messages by which Windows would bring back the caption and
// border that the frame styles carry, or offer to resize the window at its
// edges: WM_NCCALCSIZE (the client area stays the whole window) and
// WM_NCHITTEST (no sizing code). True when *result holds the answer.
// nativeMessage is a MSG*.
bool answerFramelessMessage(const void *nativeMessage, std::intptr_t *result);
#endif

} // namespace Platform
