#pragma once

#include <QString>

// Runs the install worker on a folder without a window, as an earlier run of
// the installer would have left it; false when it reported an error.
bool installDirectly(const QString &folder, int build);
