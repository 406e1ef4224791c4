#pragma once

#include <QString>

namespace Platform {

// Removes a folder and everything below it; true when it is gone. Links are
// removed as links: no link is followed and no mode is changed, so nothing
// outside the folder changes even when part of it cannot be removed. On Windows
// QDir::removeRecursively, which first clears the read-only attribute that
// keeps a file there from being deleted.
bool removeTree(const QString &path);

} // namespace Platform
