/*
 * Lets a hook stand in for the platform's sleep, with one mutex guarding the slot both functions
 * share.
 */
#include "pause.h"
#include "systemsleep.h"

#include <mutex>

#ifndef _WIN32
#include <chrono>
#include <thread>
#endif

namespace Platform {

namespace {
std::mutex hookMutex;
std::function<void(int)> &hookSlot()
{
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

void setPauseHook(std::function<void(int)> hook)
{
    std::lock_guard<std::mutex> lock(hookMutex);
    hookSlot() = std::move(hook);
}

void pause(int milliseconds)
{
    // Copied under the lock but called outside it, so a long hook does not block setPauseHook(),
    // and a hook that calls it does not deadlock.
    std::function<void(int)> hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        hook = hookSlot();
    }
    if (hook) {
        hook(milliseconds);
        return;
    }
    systemSleep(milliseconds);
}

#ifndef _WIN32
void systemSleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
#endif

} // namespace Platform
