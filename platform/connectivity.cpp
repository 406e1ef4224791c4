/*
 * Reduces what a NetworkList answers to one ConnectivityCode. checkConnectivity obtains the list,
 * then nested helpers initialize it, create the manager and query it, undoing each successful step
 * in reverse order.
 */
#include "connectivity.h"

#include "networklist.h"

namespace Platform {

namespace {

// NLM_CONNECTIVITY_IPV4_SUBNET | IPV4_LOCALNETWORK | IPV6_SUBNET | IPV6_LOCALNETWORK
constexpr unsigned localNetworkBits = 0x330;

ConnectivityCode queryConnectivity(NetworkList &list)
{
    bool connected = false;
    const bool answered = list.isConnectedToInternet(connected);
    if (answered && connected)
        return ConnInternet;
    ConnectivityCode result = answered ? ConnNone : ConnError;
    unsigned bits = 0;
    // Asked even when the first query failed, so a known local network wins over ConnError: bits
    // 0x20 & 0x330 is not zero and gives ConnLocalOnly, while 0 leaves the earlier result.
    if (!connected && list.connectivity(bits) && (bits & localNetworkBits))
        result = ConnLocalOnly;
    return result;
}

// A successful create is released and a successful initialize uninitialized,
// also when a query throws in between.
ConnectivityCode askManager(NetworkList &list)
{
    if (!list.create())
        return ConnError;
    ConnectivityCode result = ConnError;
    try {
        result = queryConnectivity(list);
    } catch (...) {
        result = ConnError;
    }
    list.release();
    return result;
}

ConnectivityCode askNetworkList(NetworkList &list)
{
    if (!list.initialize())
        return ConnError;
    ConnectivityCode result = ConnError;
    try {
        result = askManager(list);
    } catch (...) {
        result = ConnError;
    }
    list.uninitialize();
    return result;
}

} // namespace

ConnectivityCode checkConnectivity()
{
    // This outer try covers what the helpers do not catch themselves, such as a throwing factory
    // or cleanup call.
    try {
        const std::unique_ptr<NetworkList> list = makeNetworkList();
        return list ? askNetworkList(*list) : ConnError;
    } catch (...) {
        return ConnError;
    }
}

} // namespace Platform
