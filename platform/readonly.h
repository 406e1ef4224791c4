#pragma once

#include <QString>

namespace Platform {

// Clears a read-only mark before a game file is removed or rewritten.
// On Windows: ReadOther | WriteOther, which clears the read-only attribute.
// Elsewhere that call would take the owner's own access away and open the file
// to every user, so the owner's write permission is added and the other bits
// are kept; a symbolic link is left alone, as nothing is written through it.
// A missing file fails.
bool clearReadOnly(const QString &path);

} // namespace Platform
