#pragma once

#include "networklist.h"

namespace Platform {

// What makeNetworkList() gives when no factory is set: the COM manager on
// Windows (win/winnetworklist.cpp), LinuxNetworkList elsewhere.
std::unique_ptr<NetworkList> makeSystemNetworkList();

} // namespace Platform
