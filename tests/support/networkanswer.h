#pragma once

#include "connectivity.h"

// Gives the analysis's connectivity step one answer, whatever network the
// machine running the tests has, through a stand-in network list manager;
// the system's own comes back with the object. ConnError is a manager that
// cannot be created, as when there is none.
class NetworkAnswer
{
public:
    explicit NetworkAnswer(ConnectivityCode code);
    ~NetworkAnswer();
    NetworkAnswer(const NetworkAnswer &) = delete;
    NetworkAnswer &operator=(const NetworkAnswer &) = delete;

    // For the managers made from now on.
    void answer(ConnectivityCode code);
};
