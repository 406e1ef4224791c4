#pragma once

#include <functional>

namespace Platform {

// The workers' one-second pauses: Sleep on Windows, a thread sleep elsewhere.
void pause(int milliseconds);

// Replaces the sleep (tests count the pauses, the benchmark turns them off).
// An empty function restores the real sleep. Set it before a worker starts.
void setPauseHook(std::function<void(int)> hook);

} // namespace Platform
