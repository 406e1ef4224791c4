#pragma once

#include <QString>

namespace Platform {

// Readies a game file for the new file that takes its name.
// On Windows: ReadOther | WriteOther, which clears the read-only attribute
// that keeps a file from being replaced.
// Elsewhere the new file is renamed over the old one, which needs the file to
// be there and its folder to be writable, and nothing of the old file: no mode
// is changed, since a mode belongs to every name of the file (a hard-linked
// master outside the game folder, say), and only the owner may change it (not
// a member of a shared folder's group). A link's folder is the link's own; a
// file reached through a linked folder lies in the folder linked to. A missing
// file fails.
bool clearReadOnly(const QString &path);

} // namespace Platform
