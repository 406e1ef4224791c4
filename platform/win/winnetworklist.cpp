#include "networklist.h"
#include "systemnetworklist.h"

#include <initguid.h>
#include <netlistmgr.h>
#include <objbase.h>

namespace Platform {

namespace {

// mingw-w64's header names the property getter without the get_ that the
// Windows SDK's header gives it; the vtable slot is the same.
HRESULT askConnectedToInternet(INetworkListManager *manager, VARIANT_BOOL *connected)
{
#ifdef __MINGW32__
    return manager->IsConnectedToInternet(connected);
#else
    return manager->get_IsConnectedToInternet(connected);
#endif
}

// The network list manager over COM. The caller keeps the order: initialize,
// create, the queries, release, uninitialize.
class ComNetworkList final : public NetworkList
{
public:
    bool initialize() override
    {
        // S_FALSE (already initialized on this thread) also needs its CoUninitialize.
        return SUCCEEDED(CoInitialize(nullptr));
    }

    void uninitialize() override { CoUninitialize(); }

    bool create() override
    {
        return SUCCEEDED(CoCreateInstance(CLSID_NetworkListManager, nullptr, CLSCTX_ALL,
                                          IID_INetworkListManager, reinterpret_cast<void **>(&manager)));
    }

    bool isConnectedToInternet(bool &connected) override
    {
        VARIANT_BOOL answer = VARIANT_FALSE;
        const bool succeeded = manager && SUCCEEDED(askConnectedToInternet(manager, &answer));
        connected = answer == VARIANT_TRUE;
        return succeeded;
    }

    bool connectivity(unsigned &bits) override
    {
        NLM_CONNECTIVITY answer = NLM_CONNECTIVITY_DISCONNECTED;
        const bool succeeded = manager && SUCCEEDED(manager->GetConnectivity(&answer));
        bits = static_cast<unsigned>(answer);
        return succeeded;
    }

    void release() override
    {
        if (manager)
            manager->Release();
        manager = nullptr;
    }

private:
    INetworkListManager *manager = nullptr;
};

} // namespace

std::unique_ptr<NetworkList> makeSystemNetworkList()
{
    return std::make_unique<ComNetworkList>();
}

} // namespace Platform
