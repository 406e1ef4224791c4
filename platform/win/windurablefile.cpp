/*
 * Flushes a file, checks a folder and puts one file in another's place; a path that widePath()
 * turns into an empty string fails before any file is touched.
 */
#include "durablefile.h"

#include "widepath.h"

#include <windows.h>

namespace Platform {

bool syncFile(const std::string &path)
{
    const std::wstring name = widePath(path);
    if (name.empty())
        return false;
    // FlushFileBuffers needs write access; the player's other programs may keep the file open.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool flushed = FlushFileBuffers(file) != 0;
    // Closed whatever the flush returned, so the handle is not leaked; a failed close counts as a
    // failure too.
    const bool closed = CloseHandle(file) != 0;
    return flushed && closed;
}

bool syncFolder(const std::string &path)
{
    const std::wstring name = widePath(path);
    const DWORD attributes = name.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool replaceFile(const std::string &source, const std::string &target)
{
    const std::wstring from = widePath(source);
    const std::wstring to = widePath(target);
    // Write-through makes the call return only after the move is on disk. Without
    // MOVEFILE_COPY_ALLOWED a move to another volume fails.
    return !from.empty() && !to.empty()
        && MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

} // namespace Platform
