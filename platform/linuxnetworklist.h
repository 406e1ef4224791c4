#pragma once

#ifndef _WIN32

#include "networklist.h"

#include <QByteArray>

namespace Platform {

// The network list manager where there is none: what the system can tell
// without sending traffic. NetworkManager's own connectivity check when it
// runs; otherwise the routing tables, where a default route counts as the
// internet (nothing better is known without probing a server) and any other
// route off the loopback as a local network. Answers in the manager's
// NLM_CONNECTIVITY bits.
class LinuxNetworkList final : public NetworkList
{
public:
    enum Bits : unsigned {
        Ipv4LocalNetwork = 0x20,
        Ipv4Internet = 0x40,
        Ipv6LocalNetwork = 0x200,
        Ipv6Internet = 0x400,
    };

    bool initialize() override;
    void uninitialize() override;
    bool create() override;
    bool isConnectedToInternet(bool &connected) override;
    bool connectivity(unsigned &bits) override;
    void release() override;

    // NetworkManager's Connectivity and State properties; false when neither
    // tells (connectivity unknown and a state without a connection level).
    static bool bitsFromNetworkManager(unsigned connectivity, unsigned state, unsigned &bits);
    // The text of /proc/net/route and /proc/net/ipv6_route.
    static unsigned bitsFromRoutes(const QByteArray &ipv4Routes, const QByteArray &ipv6Routes);

private:
    unsigned bits = 0;
};

} // namespace Platform

#endif
