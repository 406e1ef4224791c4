#pragma once

// What the internet step reports.
enum ConnectivityCode : int {
    ConnInternet = 0,
    ConnNone = 1,
    ConnLocalOnly = 2,
    ConnError = 3,
};

namespace Platform {

// Asks the network list manager whether the machine reaches the internet, a
// local network only, or nothing. Plain C++, so that Windows runs the very same
// decision over COM; any exception from the manager gives ConnError.
ConnectivityCode checkConnectivity();

} // namespace Platform
