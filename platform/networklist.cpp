/*
 * Supplies NetworkList objects from a replaceable factory, or the system's own when none is set.
 * Setting an empty function restores the system's.
 */
#include "networklist.h"

#include "systemnetworklist.h"

#include <mutex>

namespace Platform {

namespace {
std::mutex factoryMutex;
std::function<std::unique_ptr<NetworkList>()> &factorySlot()
{
    static std::function<std::unique_ptr<NetworkList>()> factory;
    return factory;
}
} // namespace

std::unique_ptr<NetworkList> makeNetworkList()
{
    std::function<std::unique_ptr<NetworkList>()> factory;
    {
        std::lock_guard<std::mutex> lock(factoryMutex);
        // Copied under the lock but called outside it, so a factory may itself call
        // setNetworkListFactory without deadlock.
        factory = factorySlot();
    }
    return factory ? factory() : makeSystemNetworkList();
}

void setNetworkListFactory(std::function<std::unique_ptr<NetworkList>()> factory)
{
    std::lock_guard<std::mutex> lock(factoryMutex);
    factorySlot() = std::move(factory);
}

} // namespace Platform
