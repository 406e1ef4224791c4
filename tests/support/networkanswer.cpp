/*
 * Installs a factory whose network list managers all report one fixed connectivity code, and puts
 * an empty factory in its place on destruction.
 */
#include "networkanswer.h"

#include "networklist.h"

#include <memory>

namespace {

class AnsweringNetworkList final : public Platform::NetworkList
{
public:
    explicit AnsweringNetworkList(ConnectivityCode code)
        : code(code)
    {
    }

    bool initialize() override { return true; }
    void uninitialize() override {}
    // ConnError fails here and not in initialize(), which succeeds for every code.
    bool create() override { return code != ConnError; }
    bool isConnectedToInternet(bool &connected) override
    {
        connected = code == ConnInternet;
        return true;
    }
    // The bits are 0 for ConnInternet as well, so only isConnectedToInternet() tells it from
    // having no network.
    bool connectivity(unsigned &bits) override
    {
        // NLM_CONNECTIVITY_IPV4_LOCALNETWORK
        bits = code == ConnLocalOnly ? 0x20 : 0;
        return true;
    }
    void release() override {}

private:
    const ConnectivityCode code;
};

} // namespace

NetworkAnswer::NetworkAnswer(ConnectivityCode code)
{
    answer(code);
}

NetworkAnswer::~NetworkAnswer()
{
    Platform::setNetworkListFactory({});
}

void NetworkAnswer::answer(ConnectivityCode code)
{
    // The code is captured by value, so managers already made keep their answer when a later call
    // changes it.
    Platform::setNetworkListFactory([code] { return std::make_unique<AnsweringNetworkList>(code); });
}
