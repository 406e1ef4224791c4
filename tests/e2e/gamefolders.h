#pragma once

#include <QString>

// Runs the install worker on a folder without a window, as an earlier run of
// the installer would have left it; false when it reported an error. It gates
// the worker's pauses itself, so call it before the test's own PauseGate.
bool installDirectly(const QString &folder, int build);
