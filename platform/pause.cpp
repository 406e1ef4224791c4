#include "pause.h"

#include <chrono>
#include <mutex>
#include <thread>

#ifdef _WIN32
#include <windows.h>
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
    std::function<void(int)> hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        hook = hookSlot();
    }
    if (hook) {
        hook(milliseconds);
        return;
    }
#ifdef _WIN32
    Sleep(static_cast<DWORD>(milliseconds));
#else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
#endif
}

} // namespace Platform
