#pragma once

#include <QString>

namespace Platform {

// Clears a read-only mark before a game file is removed or rewritten; path
// lies in folder, the game folder.
// On Windows: ReadOther | WriteOther, which clears the read-only attribute.
// Elsewhere that call would take the owner's own access away and open the file
// to every user, so the owner's write permission is added and the other bits
// are kept. No mode is changed through a link: where path, or a folder on the
// way to it from the game folder, is a symbolic link, what lies behind it may
// be a deploying tool's copy outside the game folder, and nothing is written
// through it anyway. A missing file fails.
bool clearReadOnly(const QString &path, const QString &folder);

} // namespace Platform
