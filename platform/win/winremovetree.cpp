#include "removetree.h"

#include "widepath.h"

#include <windows.h>

#include <vector>

namespace Platform {

namespace {

struct Entry {
    std::wstring path;
    DWORD attributes;
};

// Read whole first, as the removal changes the folder.
std::vector<Entry> entriesOf(const std::wstring &folder)
{
    std::vector<Entry> entries;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back({folder + L'\\' + name, found.dwFileAttributes});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

// A read-only file cannot be deleted on Windows.
bool removeFile(const Entry &file)
{
    if ((file.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        const DWORD writable = file.attributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
        SetFileAttributesW(file.path.c_str(), writable != 0 ? writable : FILE_ATTRIBUTE_NORMAL);
    }
    return DeleteFileW(file.path.c_str()) != 0;
}

// A junction or symbolic link goes as a name, never entered, and keeps its
// attributes: setting them would change its target's.
bool removeLink(const Entry &link)
{
    return (link.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? RemoveDirectoryW(link.path.c_str()) != 0
                                                             : DeleteFileW(link.path.c_str()) != 0;
}

bool removeFolder(const std::wstring &folder)
{
    bool removed = true;
    for (const Entry &entry : entriesOf(folder)) {
        if ((entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            removed = removeLink(entry) && removed;
        else if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            removed = removeFolder(entry.path) && removed;
        else
            removed = removeFile(entry) && removed;
    }
    return RemoveDirectoryW(folder.c_str()) != 0 && removed;
}

} // namespace

bool removeTree(const std::string &path)
{
    const std::wstring folder = widePath(path);
    return !folder.empty() && removeFolder(folder);
}

} // namespace Platform
