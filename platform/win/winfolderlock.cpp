#include "folderlock.h"

#include <windows.h>

#include <cwchar>
#include <string>

namespace Platform {

namespace {

// 64-bit FNV-1a over the path's UTF-16 bytes, after the invariant upper case:
// NTFS compares names without case, so every spelling of a folder names one
// mutex.
std::wstring mutexName()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring path(size, L'\0');
    path.resize(GetCurrentDirectoryW(size, &path[0]));
    std::wstring upper(path.size(), L'\0');
    if (!LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.c_str(), int(path.size()), &upper[0],
                       int(upper.size()), nullptr, nullptr, 0))
        upper = path;
    unsigned long long hash = 14695981039346656037ull;
    for (const wchar_t unit : upper) {
        for (const unsigned byte : { unsigned(unit) & 0xffu, unsigned(unit) >> 8 })
            hash = (hash ^ byte) * 1099511628211ull;
    }
    wchar_t hex[17];
    std::swprintf(hex, 17, L"%016llx", hash);
    // Global: one namespace for every session, so another account's copy meets it.
    return std::wstring(L"Global\\velmor-folder-") + hex;
}

} // namespace

FolderLock::~FolderLock()
{
    if (handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle));
}

bool FolderLock::tryAcquire()
{
    if (handle != -1)
        return true;
    // No inheritable handle: a browser opened from the program does not keep the mutex.
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName().c_str());
    const DWORD error = GetLastError();
    if (!mutex) {
        // Another account's mutex, which this one may not open, is a copy that runs.
        return error != ERROR_ACCESS_DENIED;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    handle = reinterpret_cast<std::intptr_t>(mutex);
    return true;
}

} // namespace Platform
