#pragma once

#include <functional>
#include <memory>

namespace Platform {

// Stands for the Windows network list manager and the COM session around it.
// Every call reports whether it succeeded; any call may also throw.
class NetworkList
{
public:
    virtual ~NetworkList() = default;

    virtual bool initialize() = 0;          // CoInitialize
    virtual void uninitialize() = 0;        // CoUninitialize, after a successful initialize
    virtual bool create() = 0;              // CoCreateInstance of the manager
    virtual bool isConnectedToInternet(bool &connected) = 0;
    virtual bool connectivity(unsigned &bits) = 0;   // NLM_CONNECTIVITY bits
    virtual void release() = 0;             // after a successful create
};

// The system's own: COM on Windows; here what the system can tell without
// sending traffic (NetworkManager over D-Bus, else interfaces and routes).
std::unique_ptr<NetworkList> makeNetworkList();

// Tests put fakes in; an empty function restores the system's own.
void setNetworkListFactory(std::function<std::unique_ptr<NetworkList>()> factory);

} // namespace Platform
