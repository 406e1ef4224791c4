#pragma once

#include <string>

namespace Platform {

// Opens a file for reading only when it is a regular file once its links are
// followed: opening a FIFO waits for a writer that never comes, and a device
// never ends. Returns the descriptor, or -1. Paths are in the file system's own
// encoding. There is no such file on Windows, where callers open as usual.
int openRegularFile(const std::string &path);

} // namespace Platform
