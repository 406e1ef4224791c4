#pragma once

#include <string>

// Writes that must outlast a power cut or a crash of the machine. Plain C++ so
// that the Windows bodies build with mingw-w64 without Qt. Paths are in the
// file system's own encoding: UTF-8 on Windows, the locale's bytes elsewhere.
namespace Platform {

// Forces a closed file's bytes and size to the disk: fsync, or
// FlushFileBuffers on Windows. False when the file cannot be opened or the
// flush fails.
bool syncFile(const std::string &path);

// Forces a folder's entries to the disk, so that the names made, renamed or
// removed in it last. Windows journals a folder's entries itself and cannot
// flush a folder: there, true when the folder exists.
bool syncFolder(const std::string &path);

// Moves source over target in one step: a crash leaves one or the other whole.
// A link at target is replaced, never followed. On Windows
// MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
bool replaceFile(const std::string &source, const std::string &target);

} // namespace Platform
